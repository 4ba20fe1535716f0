// A highlight reel of 20 five-second 1080p clips: the whole reel against ffmpeg's own time for
// the same 20 titled cuts (their bands drawn beforehand) run one after another, so that the join
// and everything around the cuts shows as the difference. Medians of three runs. Usage: bench_reel
// [video]
#include "BenchSupport.h"
#include "reel/ReelMaker.h"
#include "reel/TitleBand.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>

namespace {

constexpr int kClips = 20;
constexpr int kRuns = 3;

std::vector<ReelClip> twentyClips()
{
    std::vector<ReelClip> clips;
    for (int i = 0; i < kClips; ++i) {
        // Spread over the 40 s file, every third one fading into the next.
        const Micros start{(i % 7) * 5'000'000LL + 500'000};
        clips.push_back({start,
                         start + Micros{5'000'000},
                         QStringLiteral("Shot \u00B7 Goal, Counter \u00B7 %1:00").arg(i),
                         i % 3 == 0});
    }
    return clips;
}

// The same cuts straight from ffmpeg, in a folder laid out as the reel's work folder.
double ffmpegOwnCutsMs(const QString &video, const std::vector<ReelClip> &clips, QSize picture)
{
    QTemporaryDir work;
    for (int i = 0; i < kClips; ++i) {
        QFile title(work.filePath(ReelPlan::titleImage(i)));
        title.open(QIODevice::WriteOnly);
        title.write(TitleBand::png(clips[static_cast<std::size_t>(i)].title, picture));
    }
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kClips; ++i) {
        QProcess process;
        process.setWorkingDirectory(work.path());
        process.start(
            "ffmpeg",
            ReelPlan::cutArguments(clips, i, video, work.path(), FfmpegCutter::kDefaultCrf));
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            std::fprintf(stderr, "cut %d failed\n", i);
    }
    return static_cast<double>(clock.elapsed());
}

} // namespace

int main(int argc, char *argv[])
{
    // The title bands are drawn with the toolkit's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir dir;
    const QString video = benchVideo(dir, 2);
    const std::vector<ReelClip> clips = twentyClips();
    const ReelMaker maker("ffmpeg");
    const FfmpegCutter cutter("ffmpeg");
    const QSize picture = QCoro::waitFor(cutter.pictureSize(video)).value_or(QSize(1920, 1080));
    std::vector<double> reel;
    std::vector<double> own;
    for (int run = 0; run < kRuns; ++run) {
        own.push_back(ffmpegOwnCutsMs(video, clips, picture));
        QElapsedTimer clock;
        clock.start();
        const ReelResult result = QCoro::waitFor(
            maker.make(video, clips, dir.filePath(QStringLiteral("reel.mp4")), Micros{40'000'000}));
        reel.push_back(static_cast<double>(clock.elapsed()));
        if (result.end != ReelResult::End::made)
            std::fprintf(stderr, "reel failed: %s\n", qPrintable(result.log));
    }
    const double reelMs = stats(reel).median;
    const double ownMs = stats(own).median;
    std::printf("Reel of %d five-second 1080p clips: %.0f ms; ffmpeg's own %d cuts: %.0f ms; "
                "ratio %.3f\n",
                kClips,
                reelMs,
                kClips,
                ownMs,
                reelMs / ownMs);
    return 0;
}
