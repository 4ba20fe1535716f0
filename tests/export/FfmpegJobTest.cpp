// The one runner of ffmpeg, on a fixture video with the real ffmpeg: progress as the output grows,
// a stop that ends the run at once and leaves no file, a failure told with its last lines.
#include "export/FfmpegJob.h"
#include "export/ChildProcess.h"
#include "export/FfmpegCutter.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

// Eight seconds of the fixture, encoded: long enough to report progress and to be stopped.
FfmpegJob encodeJob(const QString &output)
{
    FfmpegJob job;
    job.program = QStringLiteral("ffmpeg");
    job.arguments = {"-hide_banner",
                     "-y",
                     "-i",
                     fixture("match25.mp4"),
                     "-t",
                     "8",
                     "-c:v",
                     "libx264",
                     "-preset",
                     FfmpegCutter::defaultPreset(),
                     "-an",
                     output};
    job.output = output;
    return job;
}

TEST(FfmpegJob, ReportsProgressUpToTheOutputsLength)
{
    QTemporaryDir dir;
    FfmpegJob job = encodeJob(dir.filePath("out.mp4"));
    std::vector<Micros> seen;
    job.progress = [&seen](Micros t) {
        seen.push_back(t);
    };
    const FfmpegOutcome outcome = QCoro::waitFor(job.run());
    EXPECT_EQ(outcome.end, FfmpegOutcome::End::done) << outcome.log.toStdString();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.back(), 7'500ms);
    EXPECT_TRUE(QFile::exists(dir.filePath("out.mp4")));
}

TEST(FfmpegJob, AStopEndsTheRunAtOnceAndLeavesNoFile)
{
    QTemporaryDir dir;
    CutStop stop;
    FfmpegJob job = encodeJob(dir.filePath("out.mp4"));
    job.stop = &stop;
    // Stopped once the output has begun to grow.
    job.progress = [&stop](Micros t) {
        if (t > 0us)
            stop.request();
    };
    const FfmpegOutcome outcome = QCoro::waitFor(job.run());
    EXPECT_EQ(outcome.end, FfmpegOutcome::End::stopped);
    EXPECT_FALSE(QFile::exists(dir.filePath("out.mp4")));
}

TEST(FfmpegJob, AFailureKeepsTheLastLinesAndRemovesTheOutput)
{
    QTemporaryDir dir;
    FfmpegJob job = encodeJob(dir.filePath("out.mp4"));
    job.arguments.replace(job.arguments.indexOf(fixture("match25.mp4")),
                          dir.filePath("missing.mp4"));
    QFile leftover(dir.filePath("out.mp4"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    const FfmpegOutcome failed = QCoro::waitFor(job.run());
    EXPECT_EQ(failed.end, FfmpegOutcome::End::failed);
    EXPECT_TRUE(failed.log.contains("missing.mp4")) << failed.log.toStdString();
    EXPECT_LE(failed.log.count('\n'), FfmpegJob::kLogLines - 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("out.mp4")));

    job.program = QStringLiteral("/nowhere/ffmpeg");
    const FfmpegOutcome notStarted = QCoro::waitFor(job.run());
    EXPECT_EQ(notStarted.end, FfmpegOutcome::End::notStarted);
    EXPECT_TRUE(notStarted.log.startsWith("Could not launch ffmpeg: "));
}

// A look at a file that does not answer (a stalled share) is ended, not waited for without end.
TEST(ChildProcess, AProcessThatDoesNotEndInItsTimeIsEnded)
{
    QProcess stalled;
    stalled.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(QCoro::waitFor(ChildProcess::startedOrFailed(stalled)));
    QElapsedTimer waited;
    waited.start();
    QCoro::waitFor(ChildProcess::endedWithin(stalled, 300ms));
    EXPECT_EQ(stalled.state(), QProcess::NotRunning);
    EXPECT_LT(waited.elapsed(), 10'000);

    QProcess quick;
    quick.start(QStringLiteral("true"), {});
    QCoro::waitFor(ChildProcess::endedWithin(quick, 60s));
    EXPECT_EQ(quick.exitStatus(), QProcess::NormalExit) << "one that ends in time is not killed";
}

} // namespace
