// A reel as the window asks for it: the playlist resolved against the match when the job starts,
// the reel made by the real ffmpeg, and its report page written beside it in the window's language.
#include "reel/ReelJob.h"
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"
#include "support/TestClips.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QString kVideo = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath("match25.mp4");

class ReelJob : public ::testing::Test
{
protected:
    ReelJob()
    {
        reg.insertEvent(clip(1, "SHOT", 2s, 5s, {"SB", "GOAL"}), 0);
        reg.insertEvent(clip(2, "ATT", 8s, 11s, {}), 1);
        reg.insertEvent(clip(3, "DEF", 40s, 44s, {}), 2);
    }

    ReelJobRequest request(const QString &output) const
    {
        ReelJobRequest request;
        // Clip 7 was deleted since the playlist was made; clip 3 starts after the video's end.
        request.playlist = {"Half time",
                            {{1, {}, 0s, 0s, false},
                             {7, {}, 0s, 0s, false},
                             {2, {}, 0s, 0s, false},
                             {3, {}, 0s, 0s, false}}};
        request.videoPath = kVideo;
        request.videoLength = 30s;
        request.output = output;
        request.report
            = ReportHeading{"Kavrin FC – Rivals", QDate(2026, 12, 16), "Liga Futsal", Language::id};
        return request;
    }

    MatchRegister reg{defaultBoard()};
    QTemporaryDir dir;
};

TEST_F(ReelJob, ResolvesCutsJoinsAndWritesTheReportInTheWindowsLanguage)
{
    const QString output = dir.filePath("Half time.mp4");
    int progressCalls = 0;
    const std::function<void(const ReelProgress &)> progress
        = [&progressCalls](const ReelProgress &) {
              ++progressCalls;
          };
    const ReelJobOutcome outcome = QCoro::waitFor(runReelJob(reg, request(output), progress));
    ASSERT_EQ(outcome.reel.end, ReelResult::End::made) << outcome.reel.log.toStdString();
    EXPECT_EQ(outcome.reel.clipsCut, 2);
    EXPECT_EQ(outcome.leftOut, 2) << "the deleted clip and the one after the video";
    EXPECT_GT(progressCalls, 0);
    EXPECT_EQ(outcome.reportPage, dir.filePath("Half time laporan/index.html"));
    QFile page(outcome.reportPage);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains("lang=\"id\""));
    EXPECT_TRUE(html.contains("16 Desember 2026"));
    EXPECT_TRUE(html.contains("clips/002.mp4"));
    EXPECT_FALSE(html.contains("clips/003.mp4")) << "two clips in the reel, two on the page";
    EXPECT_TRUE(QFile::exists(dir.filePath("Half time laporan/clips/002.mp4")));
    EXPECT_TRUE(html.contains("Liga Futsal")) << "the opponent or competition in the heading";
    EXPECT_TRUE(html.contains("posters/002.jpg"));
    EXPECT_TRUE(QFile::exists(dir.filePath("Half time laporan/posters/002.jpg")));
}

TEST_F(ReelJob, AReportThatCannotBeWrittenLeavesTheReelAndSaysSo)
{
    // A reel's name as long as a file name may be: its report folder's (" laporan" longer) is not.
    const QString output = dir.filePath(QString(249, QLatin1Char('r')) + ".mp4");
    const ReelJobOutcome outcome = QCoro::waitFor(runReelJob(reg, request(output)));
    EXPECT_EQ(outcome.reel.end, ReelResult::End::made) << outcome.reel.log.toStdString();
    EXPECT_TRUE(QFile::exists(output));
    EXPECT_TRUE(outcome.reportFailed);
    EXPECT_TRUE(outcome.reportPage.isEmpty());

    ReelJobRequest withoutReport = request(dir.filePath("Plain.mp4"));
    withoutReport.report.reset();
    const ReelJobOutcome plain = QCoro::waitFor(runReelJob(reg, withoutReport));
    EXPECT_EQ(plain.reel.end, ReelResult::End::made);
    EXPECT_FALSE(plain.reportFailed);
    EXPECT_FALSE(QDir(dir.filePath("Plain report")).exists()) << "no page asked, none made";
}

// A reel made again under the same name goes beside the first: the first reel, its page and its
// clips stay as they were, and the new page's folder holds only the new reel's clips.
TEST_F(ReelJob, MadeAgainItGoesBesideTheFirstAndItsReportHoldsOnlyItsOwnClips)
{
    const QString output = dir.filePath("Half time.mp4");
    const ReelJobOutcome first = QCoro::waitFor(runReelJob(reg, request(output)));
    ASSERT_EQ(first.reel.end, ReelResult::End::made);
    const QByteArray firstReel = [&] {
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // The second time, one clip: the playlist's first.
    ReelJobRequest shorter = request(output);
    shorter.playlist.entries.resize(1);
    const ReelJobOutcome second = QCoro::waitFor(runReelJob(reg, shorter));
    ASSERT_EQ(second.reel.end, ReelResult::End::made) << second.reel.log.toStdString();
    EXPECT_EQ(second.reel.output, dir.filePath("Half time (2).mp4"));
    EXPECT_EQ(second.reportPage, dir.filePath("Half time (2) laporan/index.html"));
    EXPECT_EQ(QDir(dir.filePath("Half time (2) laporan/clips")).entryList(QDir::Files),
              QStringList{"001.mp4"});
    QFile kept(output);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), firstReel) << "the first reel is untouched";
    EXPECT_EQ(QDir(dir.filePath("Half time laporan/clips")).entryList(QDir::Files).size(), 2);

    // A report folder left without its reel still keeps the name taken.
    ASSERT_TRUE(QFile::remove(dir.filePath("Half time (2).mp4")));
    EXPECT_EQ(unusedReelPath(output, Language::id), dir.filePath("Half time (3).mp4"));
}

} // namespace
