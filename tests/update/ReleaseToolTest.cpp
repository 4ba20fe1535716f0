// The release tool as a child process: what it refuses, with exit 1 and the reason, and the key
// pair it makes.
#include "update/UpdateFixture.h"

#include <QProcess>

namespace {

// The exit code starts at -1, which is neither the 0 of a finished run nor the 1 of a refusal.
struct ToolRun
{
    int exitCode = -1;
    QString err;
};

// Runs the tool to its end, waiting at most 60 seconds, and decodes its standard error as UTF-8.
// The arguments go over as a list without a shell, so a path with spaces stays one argument.
ToolRun runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(KAVRIN_RELEASE_TOOL), arguments);
    tool.waitForFinished(60000);
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
}

// The first run makes a real key pair. The folders built after it each break one rule, so a case
// can be refused only for the reason it names.
TEST(ReleaseTool, RefusesWhatWouldMakeABadReleaseOrLoseAKey)
{
    QTemporaryDir dir;
    const auto path = [&dir](const QString &name) {
        return dir.filePath(name);
    };
    ASSERT_EQ(runTool({"keygen", path("secret.key"), path("public.key")}).exitCode, 0);
    writeAll(path("with-link/bin/app"), "program");
    // The link points at a file that exists, so it is refused for being a link and not for leading
    // nowhere.
    QFile::link(path("secret.key"), path("with-link/bin/key"));
    writeAll(path("with-hidden/bin/app"), "program");
    writeAll(path("with-hidden/.git/config"), "history");
    // Only folders are made here, which sets this case apart from "missing", where the release
    // folder itself is absent.
    QDir().mkpath(path("empty/bin"));
    writeAll(path("elsewhere/other.key"), "keep me");

    struct Case
    {
        const char *what;
        QStringList arguments;
        QString reason;
    };
    // The sign cases share one output folder, so a single look at "tree" after the loop covers
    // them all.
    const auto sign = [&](const QString &release) {
        return QStringList{"sign", path("secret.key"), path(release), "0.2.0", path("tree")};
    };
    const std::vector<Case> cases = {
        {"a symbolic link", sign("with-link"), "the release holds a symbolic link: bin/key"},
        {"a hidden file", sign("with-hidden"), "the release holds a hidden file: .git"},
        {"no release folder",
         sign("missing"),
         "the release folder " + path("missing") + " does not exist"},
        {"an empty release",
         sign("empty"),
         "the release folder " + path("empty") + " holds no files"},
        {"a secret key over another",
         {"keygen", path("elsewhere/other.key"), path("new-public.key")},
         path("elsewhere/other.key") + " already exists; a key pair is never overwritten"},
        {"a public key over another",
         {"keygen", path("new-secret.key"), path("public.key")},
         path("public.key") + " already exists; a key pair is never overwritten"},
    };
    for (const Case &c : cases) {
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.err.startsWith("kavrin-release: " + c.reason))
            << c.what << ": " << run.err.toStdString();
    }
    EXPECT_EQ(readAll(path("elsewhere/other.key")), "keep me");
    // In the last case the secret key's path is free and only the public one is taken, so both
    // paths have to be checked before either is written.
    EXPECT_FALSE(QFile::exists(path("new-secret.key"))) << "nothing half made";
    EXPECT_FALSE(QDir(path("tree")).exists()) << "a refused release writes nothing";
    // Qt gives each class of user one hex digit, and 0x0077 picks those of the group and of
    // others. Owner rights such as 0x6600 leave 0, while a key the group can read would leave
    // 0x0040.
    EXPECT_EQ(QFile::permissions(path("secret.key")) & 0x0077, 0)
        << "no one but its owner may read the secret key";
}

} // namespace
