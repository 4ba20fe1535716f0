#include "core/MatchFile.h"
#include "support/LargeMatch.h"
#include "support/TempAppFolder.h"

#include <QDir>
#include <QElapsedTimer>

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

struct HelperRun
{
    long long restored = -1;
    long long confirmedSaved = 0; // the most events a finished write reported
};

// Reads the helper's lines as they come; returns false when it died or never got ready.
bool readLines(QProcess &helper, HelperRun &run)
{
    while (helper.canReadLine()) {
        const QByteArray line = helper.readLine().trimmed();
        if (line.startsWith("ready "))
            run.restored = line.mid(6).toLongLong();
        else if (line.startsWith("saved "))
            run.confirmedSaved = std::max(run.confirmedSaved, line.mid(6).toLongLong());
    }
    return true;
}

// Every id from 1 upward once, in order: nothing lost in the middle, nothing doubled.
bool idsAreConsecutive(const std::vector<TagEventPtr> &events)
{
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i]->id != static_cast<std::int64_t>(i + 1))
            return false;
    }
    return true;
}

TEST(CrashSafety, KillingTheAutosaveAtRandomMomentsNeverLosesTheMatch)
{
    TempAppFolder folder;
    const QString matchPath = folder.filePath("match.json");
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> killAfterMs(0, 120);
    long long onDisk = 0; // events in the file after the previous kill
    int killsDuringWrites = 0;

    constexpr int kKills = 250;
    for (int kill = 0; kill < kKills; ++kill) {
        // Now and then, leave junk where the temporary files live: it must never be read.
        if (kill % 7 == 3) {
            folder.writeFile("match.json.tmp", "{\"version\":1,\"board\":{},\"events\":[");
            folder.writeFile("match.json.now.tmp", "garbage");
        }
        QProcess helper;
        helper.setProgram(QStringLiteral(AUTOSAVE_CRASH_HELPER));
        helper.start();
        ASSERT_TRUE(helper.waitForStarted(10000));
        HelperRun run;
        while (run.restored < 0) {
            ASSERT_TRUE(helper.waitForReadyRead(10000)) << "helper never got ready, kill " << kill;
            readLines(helper, run);
        }
        ASSERT_EQ(run.restored, onDisk) << "the reopened match is the one on disk, kill " << kill;

        QThread::msleep(static_cast<unsigned long>(killAfterMs(random)));
        helper.waitForReadyRead(1);
        readLines(helper, run);
        helper.kill();
        ASSERT_TRUE(helper.waitForFinished(10000));
        readLines(helper, run);
        if (kill % 7 != 3)
            killsDuringWrites += QFile::exists(folder.filePath("match.json.tmp")) ? 1 : 0;

        if (!QFile::exists(matchPath)) {
            EXPECT_EQ(run.confirmedSaved, 0) << "a confirmed save left no file, kill " << kill;
            continue;
        }
        const QByteArray text = folder.readFile("match.json");
        const auto file = MatchFile::parse(std::string_view(text.constData(), text.size()));
        ASSERT_TRUE(file) << "match.json is not a whole match after kill " << kill;
        const auto match = file->restore();
        ASSERT_TRUE(match) << match.error().english().toStdString();
        const auto events = static_cast<long long>(match.value().events.size());
        EXPECT_GE(events, run.confirmedSaved) << "a confirmed save went missing, kill " << kill;
        EXPECT_GE(events, onDisk) << "the file went back in time, kill " << kill;
        EXPECT_TRUE(idsAreConsecutive(match.value().events)) << "kill " << kill;
        onDisk = events;

        // Start over now and then so that the match stays small and the loop fast.
        if (kill % 50 == 49) {
            QFile::remove(matchPath);
            onDisk = 0;
        }
    }
    // How many kills hit a background write in progress; shown in the test's XML output.
    testing::Test::RecordProperty("killsDuringWrites", killsDuringWrites);
}

// The moment after a crash: the analyst presses from the window's first moment while a large
// match reopens. Whether the program is killed or closed, every press it took more than a second
// earlier is on disk; a clean close keeps every press.
TEST(CrashSafety, PressesDuringAndAfterTheReopenOfALargeMatchSurviveKillsAndCloses)
{
    TempAppFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.folder().path()));
    folder.writeFile("match.json", QByteArray::fromStdString(largeMatchText(5000)));
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> stopAfterMs(0, 2500);
    int pressesChecked = 0;

    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        const bool cleanClose = round % 5 == 4;
        QFile::remove(folder.filePath("quit-now"));
        QProcess helper;
        helper.setProgram(QStringLiteral(AUTOSAVE_CRASH_HELPER));
        helper.setArguments({QStringLiteral("--press-from-the-start")});
        helper.start();
        ASSERT_TRUE(helper.waitForStarted(10000));
        QElapsedTimer sinceStart;
        sinceStart.start();
        const int stopAtMs = stopAfterMs(random);

        // Each press with the moment its line arrived here, never earlier than the press itself.
        // A clip is known by its id and its start together: a press taken before the restore and
        // then dropped would share its id with a restored clip.
        using Clip = std::pair<std::int64_t, std::int64_t>;
        std::vector<std::pair<Clip, qint64>> presses;
        const auto readPresses = [&] {
            while (helper.canReadLine()) {
                const QList<QByteArray> words = helper.readLine().trimmed().split(' ');
                if (words.size() == 3 && words[0] == "press")
                    presses.push_back(
                        {{words[1].toLongLong(), words[2].toLongLong()}, sinceStart.elapsed()});
            }
        };
        while (sinceStart.elapsed() < stopAtMs) {
            helper.waitForReadyRead(20);
            readPresses();
        }
        readPresses();
        const qint64 stoppedAt = sinceStart.elapsed();
        if (cleanClose) {
            folder.writeFile("quit-now", "");
            ASSERT_TRUE(helper.waitForFinished(20000)) << "round " << round;
            EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit) << "round " << round;
        } else {
            helper.kill();
            ASSERT_TRUE(helper.waitForFinished(10000));
        }
        readPresses();

        const QByteArray text = folder.readFile("match.json");
        const auto file = MatchFile::parse(std::string_view(text.constData(), text.size()));
        ASSERT_TRUE(file) << "match.json is not a whole match after round " << round;
        const auto match = file->restore();
        ASSERT_TRUE(match) << match.error().english().toStdString();
        ASSERT_GE(match.value().events.size(), 5000u)
            << "the reopened match was lost, round " << round;
        std::set<Clip> onDisk;
        for (const auto &event : match.value().events)
            onDisk.insert({event->id, toWholeMs(event->start)});
        for (const auto &[clip, seenAt] : presses) {
            if (!cleanClose && stoppedAt - seenAt <= 1000)
                continue;
            ++pressesChecked;
            EXPECT_TRUE(onDisk.contains(clip))
                << "press " << clip.first << " seen at " << seenAt << " ms, stopped at "
                << stoppedAt << " ms, newest on disk " << onDisk.rbegin()->first
                << ", lost in round " << round << (cleanClose ? " (clean close)" : " (kill)");
        }
    }
    EXPECT_GT(pressesChecked, 0) << "no round lasted long enough to check a press";
    testing::Test::RecordProperty("pressesChecked", pressesChecked);
}

} // namespace
