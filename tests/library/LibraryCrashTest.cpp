/*
 * Kills a helper process at varying moments while it switches between two matches, then opens the
 * folder as a new start would and checks the clips. The folder and the counts in `before` carry
 * over from one kill to the next, so damage or loss from an earlier round stays visible. Match A
 * holds only SHOT clips and B only ATT clips, which makes a clip in the wrong match recognisable
 * by its tag.
 */
#include "library/LibraryFixture.h"

#include <QDir>
#include <QProcess>
#include <QThread>

#include <map>
#include <random>

namespace {

// What the next start finds: which match is open, and each match's clips.
struct Found
{
    QString open;
    std::map<QString, std::vector<QString>> tags; // by name
};

// Settling comes before anything is read, because it may have to finish what the killed process
// left half done. The open match is entered last, so its clips replace any that the scan listed
// under that name.
Found whatAStartFinds(const TempAppFolder &folder)
{
    AppContext context(folder.folder());
    MatchLibrary library(context.matchesFolder(), MatchStore(context.matchFilePath()));
    library.settle(QDateTime::currentDateTime(), Language::en);
    Found found;
    found.open = library.openInfo().name;
    for (const LibraryRow &row : library.scan(QDateTime::currentDateTime()).rows)
        found.tags[row.info.name] = tagsInFile(library.entryPath(row.info.id));
    // match.json speaks for the open match.
    found.tags[found.open] = tagsInFile(context.matchFilePath());
    return found;
}

TEST(LibraryCrashSafety, KillsDuringSwitchesNeverPutOneMatchsClipsIntoAnotherOrLoseThem)
{
    TempAppFolder folder;
    // The fixed seed gives the same delays in each run, though where a kill lands still depends on
    // the machine.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> killAfterMs(0, 250);
    std::map<QString, std::size_t> before;
    int switchesSeen = 0;

    constexpr int kKills = 60;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess helper;
        helper.setProgram(QStringLiteral(LIBRARY_SWITCH_HELPER));
        helper.start();
        ASSERT_TRUE(helper.waitForStarted(10000));
        // The delay counts from the helper's "ready" line, so a slow start does not use it up. One
        // read may bring several lines or part of one, hence the inner loop over complete lines.
        bool ready = false;
        while (!ready) {
            ASSERT_TRUE(helper.waitForReadyRead(10000)) << "helper never got ready, kill " << kill;
            while (helper.canReadLine())
                ready = ready || helper.readLine().startsWith("ready");
        }
        QThread::msleep(static_cast<unsigned long>(killAfterMs(random)));
        helper.kill();
        ASSERT_TRUE(helper.waitForFinished(10000));
        switchesSeen += static_cast<int>(helper.readAll().count("switched"));

        const Found found = whatAStartFinds(folder);
        ASSERT_TRUE(found.open == "A" || found.open == "B") << "kill " << kill;
        ASSERT_EQ(found.tags.size(), 2u) << "kill " << kill;
        for (const auto &[name, tags] : found.tags) {
            const QString own = name == "A" ? QStringLiteral("SHOT") : QStringLiteral("ATT");
            for (const QString &tag : tags)
                ASSERT_EQ(tag, own)
                    << name.toStdString() << " holds another match's clip, kill " << kill;
            // A name not seen before starts at 0, so the first round passes with any count.
            EXPECT_GE(tags.size(), before[name])
                << name.toStdString() << " lost clips, kill " << kill;
            before[name] = tags.size();
        }
    }
    // Over 60 kills, more than 60 switches must have been reported; otherwise the kills would
    // hardly have hit any switching.
    EXPECT_GT(switchesSeen, kKills) << "the kills must fall among switches";
    EXPECT_GT(before["A"], 0u);
    EXPECT_GT(before["B"], 0u);
    testing::Test::RecordProperty("switchesSeen", switchesSeen);
}

} // namespace
