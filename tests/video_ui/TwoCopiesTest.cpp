// The program started twice on one application folder, as an analyst who double-clicks twice does:
// the second start brings the first window to the front and ends, so no two copies ever write the
// same match.
#include "app/UpdaterHooks.h"
#include "support/TempAppFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Copy
{
public:
    // Started on the folder's application data, which it inherits from the test's environment.
    explicit Copy(const TempAppFolder &, const QStringList &arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KAVRIN_REPORT_STARTUP"), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(KAVRIN_PROGRAM), arguments);
    }
    ~Copy()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool says(const char *line, int ms = 20000)
    {
        return QTest::qWaitFor(
            [&] {
                m_output += m_process.readAll();
                return m_output.contains(line);
            },
            ms);
    }
    QProcess &process() { return m_process; }
    const QByteArray &output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
};

TEST(TwoCopies, TheSecondStartBringsTheFirstToTheFrontAndEnds)
{
    TempAppFolder folder;
    Copy first(folder);
    ASSERT_TRUE(first.says("first frame after")) << first.output().toStdString();

    Copy second(folder);
    ASSERT_TRUE(second.process().waitForFinished(20000));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_TRUE(second.says("already open on", 1000)) << second.output().toStdString();
    EXPECT_FALSE(second.output().contains("first frame")) << "the second copy showed no window";
    EXPECT_TRUE(first.says("another start was asked to come to the front"));
    EXPECT_EQ(first.process().state(), QProcess::Running);

    // A copy that crashed leaves its lock behind; the next start takes it over.
    first.process().kill();
    ASSERT_TRUE(first.process().waitForFinished(5000));
    Copy third(folder);
    EXPECT_TRUE(third.says("first frame after")) << third.output().toStdString();

    // An update restarts the program while the copy that restarts it is still closing: the new
    // one waits for the folder instead of ending.
    Copy restarted(folder, {QString::fromLatin1(UpdaterHooks::kRestartedArgument)});
    EXPECT_FALSE(restarted.says("first frame after", 1500)) << "it waits while the old one runs";
    EXPECT_EQ(restarted.process().state(), QProcess::Running);
    third.process().kill();
    ASSERT_TRUE(third.process().waitForFinished(5000));
    EXPECT_TRUE(restarted.says("first frame after")) << restarted.output().toStdString();
}

// A club's script imports an edit list while the analyst has the window open: the import is
// refused and writes nothing, since the window writes the same library; once the window is
// closed it goes through.
TEST(TwoCopies, AnImportFromTheCommandLineWaitsUntilTheWindowIsClosed)
{
    TempAppFolder folder;
    QTemporaryDir work;
    const QString xml = work.filePath(QStringLiteral("list.xml"));
    {
        QFile file(xml);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<file><ALL_INSTANCES><instance><start>1</start><end>2</end><code>Shot</code>"
                   "</instance></ALL_INSTANCES></file>");
    }
    const auto matchFiles = [&folder] {
        return QDir(folder.filePath("matches")).entryList({"*.match.json"}, QDir::Files);
    };
    const auto import = [&xml] {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(KAVRIN_PROGRAM),
                      {QStringLiteral("--import-xml"), xml, "Derby"});
        EXPECT_TRUE(process.waitForFinished(20000));
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAll())};
    };

    Copy window(folder);
    ASSERT_TRUE(window.says("first frame after")) << window.output().toStdString();
    const QStringList before = matchFiles();
    const auto [refused, refusal] = import();
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(refusal.contains("Kavrin is open on")) << refusal.toStdString();
    EXPECT_EQ(matchFiles(), before) << "nothing was imported";
    EXPECT_FALSE(window.says("another start was asked", 500)) << "the window was left alone";

    window.process().kill();
    ASSERT_TRUE(window.process().waitForFinished(5000));
    const auto [imported, summary] = import();
    EXPECT_EQ(imported, 0) << summary.toStdString();
    EXPECT_EQ(matchFiles().size(), before.size() + 1);
}

} // namespace
