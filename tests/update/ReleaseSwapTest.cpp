// Putting a release in place: files that share content, the execute bit, a kept file left from an
// earlier update, a failure part way, and a real process killed after every step of the swap.
#include "update/ReleaseSwap.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using Tree = std::map<QString, QByteArray>;

// Replaces an existing file and creates its parent folders, which lets a fixture be rebuilt from
// nothing.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file below the folder, by its relative path, hidden ones too.
Tree treeOf(const QString &folder)
{
    Tree tree;
    // Folders themselves are not listed, so an empty folder left behind does not make two trees
    // differ. Any extra file does, a journal or a kept copy included.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            tree[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return tree;
}

// Shows at most 20 bytes of each file, enough to tell old content from new in a failure message.
std::string describe(const Tree &tree)
{
    std::string text;
    for (const auto &[path, bytes] : tree)
        text += path.toStdString() + "=" + bytes.left(20).toStdString() + " ";
    return text;
}

// An install of an old release, and a staged new one in which two files share their content.
class ReleaseSwapTest : public testing::Test
{
protected:
    void SetUp() override
    {
        writeFile(install("bin/app"), "old program");
        writeFile(install("lib/a.so"), "old library");
        writeFile(install("licence/one.txt"), "old licence");
        writeFile(install("notes.txt"), "not in the release");
        oldTree = treeOf(installFolder());
        stage();
        // Starts from the old tree because notes.txt belongs to no release and must survive the
        // swap. lib/b.so and licence/two.txt have no old version, so undoing has to remove them
        // rather than restore them.
        newTree = oldTree;
        newTree["bin/app"] = "new program";
        newTree["lib/a.so"] = "new library";
        newTree["lib/b.so"] = "another library";
        newTree["licence/one.txt"] = "same licence";
        newTree["licence/two.txt"] = "same licence";
    }
    // Staged files are named by content, as the updater's are.
    void stage()
    {
        writeFile(staged("1"), "new program");
        writeFile(staged("2"), "new library");
        writeFile(staged("3"), "another library");
        writeFile(staged("4"), "same licence");
    }
    // Both licence files name the same staged file, so the swap must not use it up on the first
    // and leave nothing for the second.
    std::vector<SwapFile> files() const
    {
        return {{"bin/app", staged("1"), true},
                {"lib/a.so", staged("2"), false},
                {"lib/b.so", staged("3"), false},
                {"licence/one.txt", staged("4"), false},
                {"licence/two.txt", staged("4"), false}};
    }
    QString installFolder() const { return dir.filePath("install"); }
    QString install(const QString &path) const { return dir.filePath("install/" + path); }
    QString staged(const QString &name) const { return dir.filePath("staged/" + name + ".bin"); }

    QTemporaryDir dir;
    Tree oldTree;
    Tree newTree;
};

TEST_F(ReleaseSwapTest, IdenticalFilesBothArriveAndTheProgramIsExecutable)
{
    ASSERT_EQ(ReleaseSwap::putInPlace(installFolder(), files()), std::nullopt);
    EXPECT_TRUE(QFileInfo(install("bin/app")).isExecutable());
    EXPECT_FALSE(QFileInfo(install("lib/a.so")).isExecutable());
    EXPECT_TRUE(QFile::exists(install("lib/a.so.kavrin-old"))) << "kept until accepted";
    ReleaseSwap::accept(installFolder());
    // Comparing whole trees also proves that accepting removed the kept copies and the journal,
    // since either would be an extra file.
    EXPECT_EQ(treeOf(installFolder()), newTree) << describe(treeOf(installFolder()));
}

TEST_F(ReleaseSwapTest, UndoBringsBackTheOldReleaseByteForByte)
{
    ASSERT_EQ(ReleaseSwap::putInPlace(installFolder(), files()), std::nullopt);
    ReleaseSwap::undo(installFolder());
    EXPECT_EQ(treeOf(installFolder()), oldTree) << describe(treeOf(installFolder()));
    // Returns false when there is nothing to settle, so this shows that undo cleared the journal
    // too.
    EXPECT_FALSE(ReleaseSwap::settleInterrupted(installFolder())) << "no journal left";
}

TEST_F(ReleaseSwapTest, AKeptFileFromAnEarlierUpdateIsNeverTakenForTheOldOne)
{
    // Has the very name the swap gives its own kept copy of lib/a.so. Undo must bring back "old
    // library", and since oldTree was read before this line, the stray file must be gone as well.
    writeFile(install("lib/a.so.kavrin-old"), "from the update before");
    ASSERT_EQ(ReleaseSwap::putInPlace(installFolder(), files()), std::nullopt);
    ReleaseSwap::undo(installFolder());
    Tree expected = oldTree;
    EXPECT_EQ(treeOf(installFolder()), expected) << describe(treeOf(installFolder()));
}

TEST_F(ReleaseSwapTest, AFilePartWayThatCannotBeWrittenPutsEveryFileBack)
{
    // With a file named extras in the way, the folder extras cannot be made, which makes that one
    // write fail. The old tree is read again below because this file now belongs to it.
    writeFile(install("extras"), "a file where a folder must go");
    oldTree = treeOf(installFolder());
    std::vector<SwapFile> blocked = files();
    // Third in the list, so bin/app and lib/a.so come before it and have to be put back after the
    // failure.
    blocked.insert(blocked.begin() + 2, {"extras/x.txt", staged("3"), false});
    const auto error = ReleaseSwap::putInPlace(installFolder(), blocked);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "extras/x.txt cannot be written");
    EXPECT_EQ(treeOf(installFolder()), oldTree) << describe(treeOf(installFolder()));
}

// A first run without a kill counts the steps of the swap. Then the swap is run once for each
// step, killed right after it, and settled as the next start would do.
TEST_F(ReleaseSwapTest, KilledAfterAnyStepTheNextStartHasTheOldReleaseOrTheNewOne)
{
    const QString plan = dir.filePath("plan.json");
    {
        QFile file(plan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "[";
        for (const SwapFile &f : files())
            text += QStringLiteral(R"({"path":"%1","staged":"%2","exec":%3},)")
                        .arg(f.path, f.staged, f.exec ? "true" : "false")
                        .toUtf8();
        // Every entry ends with a comma, and JSON does not allow the last one.
        text.chop(1);
        file.write(text + "]");
    }
    const auto runHelper = [&](int killAt) {
        QProcess helper;
        helper.start(QStringLiteral(RELEASE_SWAP_HELPER),
                     {installFolder(), plan, QString::number(killAt)});
        helper.waitForFinished(60'000);
        return std::pair{helper.exitStatus(), QString::fromUtf8(helper.readAllStandardOutput())};
    };
    const QString pristine = dir.filePath("pristine");
    // Moves the untouched install away, so each run can start from a copy of it.
    ASSERT_TRUE(QDir().rename(installFolder(), pristine));
    // Both folders are rebuilt, because a run that was cut short may have changed the install and
    // used up staged files.
    const auto restoreFixture = [&] {
        QDir(installFolder()).removeRecursively();
        QDir(dir.filePath("staged")).removeRecursively();
        for (const auto &[path, bytes] : treeOf(pristine))
            writeFile(install(path), bytes);
        stage();
    };

    restoreFixture();
    const auto [status, printed] = runHelper(0);
    ASSERT_EQ(status, QProcess::NormalExit);
    // Text that is not a number gives 0, which the next check refuses.
    const int steps = printed.trimmed().toInt();
    ASSERT_GT(steps, 8) << "the journal, each move aside, each file, the acceptance, each removal";
    EXPECT_EQ(treeOf(installFolder()), newTree);

    int endedOld = 0;
    int endedNew = 0;
    for (int killAt = 1; killAt <= steps; ++killAt) {
        restoreFixture();
        // A process ended by SIGKILL reports CrashExit. A normal exit would mean the helper never
        // reached this step.
        EXPECT_EQ(runHelper(killAt).first, QProcess::CrashExit) << "step " << killAt;
        // Must find something to settle after every step, the last one included.
        EXPECT_TRUE(ReleaseSwap::settleInterrupted(installFolder())) << "step " << killAt;
        const Tree after = treeOf(installFolder());
        if (after == oldTree)
            ++endedOld;
        else if (after == newTree)
            ++endedNew;
        else
            ADD_FAILURE() << "killed after step " << killAt << ": a mix " << describe(after);
    }
    // Both outcomes must occur; otherwise the kills covered only one side of the acceptance.
    EXPECT_GT(endedOld, 0);
    EXPECT_GT(endedNew, 0);
}

} // namespace
