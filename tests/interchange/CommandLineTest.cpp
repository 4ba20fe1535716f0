// The interchange from the command line, as a club's script runs it: the real program as a child
// process on real files.
#include "core/MatchStore.h"
#include "support/LargeMatch.h"
#include "support/TempAppFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The exit code stays -1 when the program did not finish, which matches none of the codes 0, 1 and
// 2 that the tests expect.
struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program to its end and collects both output streams. After 60 s it gives up and returns
// the empty result, and the QProcess ends the child as it is destroyed.
ProgramRun kavrin(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KAVRIN_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Only match files directly in the matches folder count, so other files the program keeps there do
// not change the number.
QStringList libraryFiles(const TempAppFolder &folder)
{
    return QDir(folder.filePath("matches")).entryList({"*.match.json"}, QDir::Files);
}

// Everything in the application folder, however deep.
QStringList filesIn(const TempAppFolder &folder)
{
    QStringList found;
    // Hidden files are included, so a leftover whose name begins with a dot is found as well.
    QDirIterator it(folder.filePath({}), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// A failed ASSERT leaves only this function, and the calling test goes on. The file closes on
// return, so the bytes are written before the program is started to read them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(InterchangeCommandLine, ExportsAndImportsAMatchAndSaysHowItWent)
{
    TempAppFolder folder;
    QTemporaryDir work;
    const QString match = work.filePath("match.json");
    writeFile(match, QByteArray::fromStdString(largeMatchText(40)));

    const ProgramRun xml = kavrin({"--export-xml", match, work.filePath("out.xml")});
    EXPECT_EQ(xml.exitCode, 0) << xml.err.toStdString();
    EXPECT_EQ(xml.out.trimmed(), work.filePath("out.xml") + ": 40 clips");
    const ProgramRun csv = kavrin({"--export-csv", match, work.filePath("out.csv")});
    EXPECT_EQ(csv.exitCode, 0) << csv.err.toStdString();

    // Imports the file that was exported just above, so the count of 40 has to survive the way out
    // and back.
    const ProgramRun imported = kavrin({"--import-xml", work.filePath("out.xml"), "Derby"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out.trimmed(), "Imported 40 clips as Derby.");
    ASSERT_EQ(libraryFiles(folder).size(), 2u) << "the first start's match and Derby";

    // Too few arguments in the first two cases and too many in the third. Wrong usage gives exit
    // code 2, while a proper command that fails, like the missing file below, gives 1.
    for (const QStringList &wrong : {QStringList{"--export-xml"},
                                     QStringList{"--export-csv", match},
                                     QStringList{"--import-xml", "a.xml", "b", "c"}}) {
        const ProgramRun run = kavrin(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("usage: kavrin --export-xml")) << run.err.toStdString();
    }
    const ProgramRun missing
        = kavrin({"--export-csv", work.filePath("nothing.json"), work.filePath("x.csv")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("cannot be read")) << missing.err.toStdString();
}

// The content is a function rather than bytes, so each file is built only when its turn comes. One
// of them is 65 MiB.
struct Hostile
{
    const char *what;
    std::function<QByteArray()> bytes;
    const char *reason;
};

// The elements sit inside the root, so a depth of 40 gives 41 levels.
QByteArray nested(int depth)
{
    return QByteArray("<file>") + QByteArray("<a>").repeated(depth)
           + QByteArray("</a>").repeated(depth) + "</file>";
}

// Each instance takes 66 bytes, so 100,001 of them come to about 6.6 MB. That is far below the 64
// MiB limit, so the count is what gets the file refused.
QByteArray manyInstances(int count)
{
    QByteArray xml = "<file><ALL_INSTANCES>";
    const QByteArray one = "<instance><start>1</start><end>2</end><code>Shot</code></instance>";
    xml.reserve(xml.size() + one.size() * count + 64);
    for (int i = 0; i < count; ++i)
        xml += one;
    return xml + "</ALL_INSTANCES></file>";
}

TEST(InterchangeCommandLine, HostileFilesAreRefusedWithTheReasonAndNothingIsImported)
{
    TempAppFolder folder;
    QTemporaryDir work;
    const Hostile cases[] = {
        {"a DTD with an entity",
         [] {
             return QByteArray("<?xml version=\"1.0\"?><!DOCTYPE file [<!ENTITY x \"boom\">]>"
                               "<file><ALL_INSTANCES><instance><start>1</start><end>2</end>"
                               "<code>&x;</code></instance></ALL_INSTANCES></file>");
         },
         "declares a DTD or entities"},
        {"an entity that was never declared",
         [] {
             // There is no DTD here, so the check for declarations has nothing to find and the
             // refusal has to come from the XML parsing itself.
             return QByteArray("<file><ALL_INSTANCES><instance><code>&lol;</code></instance></"
                               "ALL_INSTANCES></file>");
         },
         "not well-formed"},
        {"nesting deeper than 32", [] { return nested(40); }, "nested deeper than 32 levels"},
        {"more than 64 MiB",
         [] { return QByteArray("<file>") + QByteArray(65 * 1024 * 1024, ' ') + "</file>"; },
         "larger than 64 MiB"},
        {"more than 100,000 instances",
         [] { return manyInstances(100'001); },
         "more than 100000 instances"},
        {"bytes that are not UTF-8",
         [] {
             // The bytes FF and FE never occur in UTF-8 text.
             return QByteArray("<file><ALL_INSTANCES><instance><code>Sh\xFF\xFEot</code></"
                               "instance></ALL_INSTANCES></file>");
         },
         "not UTF-8"},
    };
    for (const Hostile &c : cases) {
        const QString path = work.filePath("hostile.xml");
        // Each case overwrites the same file, while the application folder is shared by all of
        // them and must still be empty after each one.
        writeFile(path, c.bytes());
        const ProgramRun run = kavrin({"--import-xml", path, "Hostile"});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason)))
            << c.what << ": " << run.err.toStdString();
        // Stricter than finding no imported match. A successful import also leaves the first
        // start's match, and a refused one may not even create that.
        EXPECT_EQ(filesIn(folder), QStringList()) << c.what << ": nothing at all was written";
    }
}

TEST(InterchangeCommandLine, ReadsOnlyPlainFilesAndMakesNoFolders)
{
    TempAppFolder folder;
    QTemporaryDir work;
    const QString pipe = work.filePath("pipe.xml");
    // Nothing ever writes to this pipe, so opening it for reading in the usual way would block.
    // The run would then time out with exit code -1 instead of 1.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const ProgramRun fromPipe = kavrin({"--import-xml", pipe, "Piped"});
    EXPECT_EQ(fromPipe.exitCode, 1) << "a pipe is refused rather than read forever";
    EXPECT_TRUE(fromPipe.err.contains("not a regular file")) << fromPipe.err.toStdString();
    // The same check has to guard the match file that an export reads.
    const ProgramRun exportFromPipe = kavrin({"--export-xml", pipe, work.filePath("out.xml")});
    EXPECT_EQ(exportFromPipe.exitCode, 1);
    EXPECT_EQ(filesIn(folder), QStringList());

    const QString match = work.filePath("match.json");
    writeFile(match, QByteArray::fromStdString(largeMatchText(3)));
    const ProgramRun intoMissing
        = kavrin({"--export-csv", match, work.filePath("no/such/folder/out.csv")});
    EXPECT_EQ(intoMissing.exitCode, 1);
    EXPECT_TRUE(intoMissing.err.contains("does not exist")) << intoMissing.err.toStdString();
    // Looks at the topmost of the missing folders, so a path created only in part would be noticed
    // too.
    EXPECT_FALSE(QFileInfo::exists(work.filePath("no"))) << "no folder was made";
}

} // namespace
