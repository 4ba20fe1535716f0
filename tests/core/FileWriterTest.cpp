// Every kind of file the program writes, its writer killed at random moments: what is left is
// always the old file or the new one, whole, never one cut short.
#include "board/BoardFile.h"
#include "board/DefaultBoard.h"

#include <QFile>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>

#include <gtest/gtest.h>

#include <random>

namespace {

struct FileKind
{
    const char *kind;
    const char *files; // which of the program's files are written so
};

std::string content(bool second)
{
    std::string text = second ? "{\"version\":2,\"fill\":\"" : "{\"version\":1,\"fill\":\"";
    text.append(second ? 3'000'000 : 2'000'000, second ? 'b' : 'a');
    text += "\"}";
    return text;
}

// Whole: one of the two versions the helper writes, exactly.
bool whole(const char *kind, const QString &path)
{
    if (std::strcmp(kind, "board") == 0) {
        const auto board = BoardFile::read(path);
        if (!board)
            return false;
        const QString name = board.value().name;
        return name == QString::fromStdString(content(false).substr(0, 200'000))
               || name == QString::fromStdString(content(true).substr(0, 200'000));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return bytes == QByteArray::fromStdString(content(false))
           || bytes == QByteArray::fromStdString(content(true));
}

TEST(FileWriter, AKilledWriterLeavesTheOldFileOrTheNewOneForEveryKindOfFile)
{
    const FileKind kinds[] = {
        {"match", "match.json, library files, versions, playlists, index, XML and CSV, report"},
        {"background", "the autosave's background write of match.json"},
        {"settings", "layout.json, export.json, settings.json"},
        {"board", "board files"},
        {"plain", "clips.json, tags.xlsx, the update's swap journal, the reel's work files"},
    };
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> killAfterMs(0, 60);
    for (const FileKind &kind : kinds) {
        SCOPED_TRACE(kind.files);
        QTemporaryDir dir;
        const QString path = dir.filePath("file.json");
        int killedWritten = 0;
        for (int kill = 0; kill < 12; ++kill) {
            QProcess helper;
            helper.start(QStringLiteral(FILE_WRITER_HELPER),
                         {QString::fromLatin1(kind.kind), path});
            ASSERT_TRUE(helper.waitForStarted(10000));
            // Once a write has finished, a kill may land in the middle of the next.
            if (kill == 0 || !QFile::exists(path)) {
                ASSERT_TRUE(helper.waitForReadyRead(20000)) << kind.kind;
            }
            QThread::msleep(static_cast<unsigned long>(killAfterMs(random)));
            helper.kill();
            ASSERT_TRUE(helper.waitForFinished(10000));
            ASSERT_TRUE(QFile::exists(path)) << kind.kind << ", kill " << kill;
            EXPECT_TRUE(whole(kind.kind, path)) << kind.kind << ": cut short at kill " << kill;
            killedWritten += helper.readAllStandardOutput().count("wrote");
        }
        EXPECT_GT(killedWritten, 0) << kind.kind << " never finished a write";
    }
}

} // namespace
