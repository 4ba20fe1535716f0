// Exact seek and frame step latency through our Player against a bare libmpv handle with the same
// options, on the same 1080p25 H.264 file (GOP 50) in the same run. Prints medians and p95.
// Usage: bench_seek [video]   (without a video, the plain pattern and footage like a match's are
// made with ffmpeg in a temporary folder)
#include "BareMpv.h"
#include "BenchSupport.h"
#include "video/MpvBridge.h"
#include "video/MpvPlayer.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

std::vector<double> seekTargets()
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> seconds(0.5, 18.5);
    std::vector<double> targets;
    for (int i = 0; i < 20; ++i)
        targets.push_back(seconds(random));
    return targets;
}

// Within one frame of the target (libmpv shows the frame whose time lies a few milliseconds
// before a target as that frame, so "at or after" does not hold to the millisecond).
bool withinAFrame(double position, double target)
{
    return std::abs(position - target) < 0.040 + 0.001;
}

QCoro::Task<int> run(QString path)
{
    auto created = MpvPlayer::create(MpvPlayer::Output::none);
    if (!created) {
        std::printf("bench_seek: %s\n", qPrintable(created.error()));
        co_return 1;
    }
    auto player = std::move(created).value();
    MpvBridge bridge(*player);
    co_await bridge.tune();
    co_await player->open(path);
    BareMpv bare(path);

    std::vector<double> ours, bareTimes;
    int sameFrame = 0, withinFrame = 0;
    const auto targets = seekTargets();
    for (double target : targets) {
        QElapsedTimer timer;
        timer.start();
        const auto landed = co_await player->seek(Micros{static_cast<std::int64_t>(target * 1e6)});
        ours.push_back(timer.nsecsElapsed() / 1e6);
        const double shown = landed ? landed.value().count() / 1e6 : -1.0;

        timer.restart();
        bare.seek(target);
        bareTimes.push_back(timer.nsecsElapsed() / 1e6);
        const bool same = std::abs(shown - bare.position()) < 0.001;
        sameFrame += same ? 1 : 0;
        withinFrame += withinAFrame(shown, target) ? 1 : 0;
        if (!same)
            std::printf("  target %.4f: ours %.4f, bare %.4f\n", target, shown, bare.position());
    }
    const Stats o = stats(ours), b = stats(bareTimes);
    std::printf(
        "exact seek, ms: ours median %.1f p95 %.1f; bare median %.1f p95 %.1f; p95 ratio %.2f; "
        "same frame as the bare handle %d/20, within one frame of the target %d/20\n",
        o.median,
        o.p95,
        b.median,
        b.p95,
        o.p95 / b.p95,
        sameFrame,
        withinFrame);

    // Each side's step is timed to the moment its frame shows: ours as the transport steps one
    // frame, the bare handle by libmpv's commands and its own event queue.
    std::vector<double> oursForward, oursBack, bareForward, bareBack;
    int failed = 0;
    for (int i = 0; i < 10; ++i) {
        co_await player->seek(Micros{10'000'000});
        bare.seek(10.0);
        QElapsedTimer timer;
        timer.start();
        failed += (co_await player->stepFrame(true)) ? 0 : 1;
        oursForward.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        failed += (co_await player->stepFrame(false)) ? 0 : 1;
        oursBack.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        const double bareBefore = bare.position();
        bare.command("frame-step");
        bare.waitForPosition(bareBefore);
        bareForward.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        bare.stepBack();
        bareBack.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("frame step forward, ms: ours median %.1f, bare median %.1f\n",
                stats(oursForward).median,
                stats(bareForward).median);
    std::printf("frame step back, ms: ours median %.1f, bare median %.1f, ratio %.2f\n",
                stats(oursBack).median,
                stats(bareBack).median,
                stats(oursBack).median / stats(bareBack).median);
    if (failed > 0)
        std::printf("  %d steps of ours failed\n", failed);
    co_return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir dir;
    int failed = 0;
    for (const QString &video : benchVideos(dir)) {
        std::printf("file: %s\n", qPrintable(video));
        failed += QCoro::waitFor(run(video));
    }
    return failed;
}
