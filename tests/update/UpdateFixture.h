/*
 * Runs the path of an update against real files and a real local server, all inside one temporary
 * folder. The set-up makes the keys, a release and an older install; publishing signs the release
 * into a folder below the server's root, and the updater gets the public key, the server's address
 * and the install folder. Tests then judge the outcome by the files, the update log and the
 * requests the server recorded. Publish before the updater looks for a version, since nothing is
 * on offer until then.
 */
#pragma once

// A signer made by the release tool, a release folder, an install folder and a loopback server
// that serves the trees the release tool makes.
#include "support/LoopbackServer.h"
#include "update/Updater.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// Makes the parent folders first and replaces what the file held. A failed assertion leaves only
// this function, so the calling test runs on and is marked as failed.
inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that is missing or cannot be opened reads as empty, so an empty result does not prove
// that the file exists.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline int releaseTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(KAVRIN_RELEASE_TOOL), arguments);
    tool.waitForFinished(60000);
    return tool.exitCode();
}

class UpdateFixture : public testing::Test
{
protected:
    // The install lacks bin/app and has the same readme.txt as the release, so one file is new and
    // one is unchanged.
    void SetUp() override
    {
        ASSERT_EQ(releaseTool({"keygen", dir.filePath("secret.key"), dir.filePath("public.key")}),
                  0);
        writeAll(dir.filePath("release/bin/app"), "new program");
        writeAll(dir.filePath("release/readme.txt"), "same");
        writeAll(dir.filePath("install/readme.txt"), "same");
    }

    QString treeFolder(const QString &platform = QStringLiteral("linux")) const
    {
        return dir.filePath("server/downloads/kavrin/updates/" + platform);
    }
    // Signs the release folder as it is at the moment of the call, so a test changes the files
    // first and publishes afterwards. Empty notes leave the option out altogether.
    void publish(const QString &version,
                 const QString &platform = QStringLiteral("linux"),
                 const QByteArray &notes = {})
    {
        QStringList arguments{"sign",
                              dir.filePath("secret.key"),
                              dir.filePath("release"),
                              version,
                              treeFolder(platform),
                              platform};
        if (!notes.isEmpty()) {
            writeAll(dir.filePath("notes.txt"), notes);
            arguments << "--notes" << dir.filePath("notes.txt");
        }
        ASSERT_EQ(releaseTool(arguments), 0);
    }
    // Each call builds a new updater over the same folders and log. The key is read here and
    // trimmed, so white space at the end of the key file does not become part of it.
    std::unique_ptr<Updater> updater(const QString &install = {})
    {
        return std::make_unique<Updater>(
            UpdaterSettings{"0.1.6",
                            readAll(dir.filePath("public.key")).trimmed(),
                            server.baseAddress() + "/",
                            "linux",
                            install.isEmpty() ? dir.filePath("install") : install,
                            dir.filePath("app/update.log"),
                            {10ms, 20ms, 40ms, 80ms, 160ms, 160ms, 320ms, 320ms},
                            400ms,
                            300ms});
    }
    // Gives the log without the first word of each line: "a b c" becomes "b c". A line with no
    // space stays whole, because indexOf gives -1 and the cut then starts at 0. With no log yet
    // the list is empty.
    QStringList logLines() const
    {
        QStringList lines;
        for (const QByteArray &line : readAll(dir.filePath("app/update.log")).split('\n')) {
            if (!line.isEmpty())
                lines << QString::fromUtf8(line.mid(line.indexOf(' ') + 1));
        }
        return lines;
    }
    int objectRequests() const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path.contains("/objects/") ? 1 : 0;
        return count;
    }

    // The folder has to come before the server, which takes its path while being built. Members
    // are destroyed in reverse order, so the server also goes before its files are removed.
    QTemporaryDir dir;
    LoopbackServer server{dir.filePath("server")};
};
