// The workspace's transport on one 1080p25 H.264 file (GOP 50), in the same run as a bare libmpv
// handle: reverse shuttle distance against nominal at 1x-8x (with the time to the first frame
// back), ten quick presses of each frame step, and the rate a held arrow key steps at.
// Usage: bench_transport [video]   (without a video, the plain pattern and footage like a match's
// are made with ffmpeg)
#include "BareMpv.h"
#include "BenchSupport.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

constexpr int kShuttleMs = 3000;

// Runs the event loop for this long, asleep between events: a loop that polls would take a core
// from the decoder on a two-core machine. `tick` runs every 10 ms meanwhile.
void runEventsFor(int milliseconds, const std::function<void()> &tick = {})
{
    QEventLoop loop;
    QTimer ticker;
    if (tick) {
        QObject::connect(&ticker, &QTimer::timeout, tick);
        ticker.start(10);
    }
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double seconds(Micros t)
{
    return t.count() / 1e6;
}

struct Distance
{
    double share;     // of speed x time, from the press
    double firstBack; // ms until the picture first moved back
};

Distance oursBackwards(Workspace &workspace, int speed, double from)
{
    QCoro::waitFor(workspace.seekToMatchTime(Micros{static_cast<std::int64_t>(from * 1e6)}));
    VideoSession &video = *workspace.videoSession();
    const double start = seconds(video.position());
    QElapsedTimer timer;
    timer.start();
    for (int press = 1; press < speed * 2; press *= 2)
        workspace.shuttleReverse();
    double firstBack = -1;
    runEventsFor(kShuttleMs, [&] {
        if (firstBack < 0 && seconds(video.position()) < start - 0.001)
            firstBack = timer.elapsed();
    });
    const double moved = start - seconds(video.position());
    workspace.shuttleStop();
    runEventsFor(200);
    return {moved / (speed * timer.elapsed() / 1000.0), firstBack};
}

double bareBackwards(BareMpv &bare, int speed, double from)
{
    bare.seek(from);
    const double start = bare.position();
    QElapsedTimer timer;
    timer.start();
    bare.set("play-dir", "backward");
    bare.set("speed", QByteArray::number(speed).constData());
    bare.play();
    bare.runFor(kShuttleMs);
    const double moved = start - bare.position();
    const double share = moved / (speed * timer.elapsed() / 1000.0);
    bare.set("pause", "yes");
    bare.set("play-dir", "forward");
    bare.set("speed", "1");
    bare.runFor(200);
    return share;
}

// Presses one step key `count` times, `gapMs` apart; gives the frames moved once all landed.
int pressSteps(Workspace &workspace, int frames, int count, int gapMs, bool held)
{
    VideoSession &video = *workspace.videoSession();
    const Micros before = video.position();
    std::vector<QCoro::Task<void>> presses;
    for (int i = 0; i < count; ++i) {
        presses.push_back(workspace.stepFrames(frames, held && i > 0));
        runEventsFor(gapMs);
    }
    for (auto &press : presses)
        QCoro::waitFor(std::move(press));
    return static_cast<int>(std::lround((video.position() - before).count() / 40'000.0));
}

int run(const QString &path, const QString &folder)
{
    Workspace workspace(MatchStore(folder + QStringLiteral("/match.json")));
    QCoro::waitFor(workspace.reopenLastMatch());
    QCoro::waitFor(workspace.loadVideo(path, true));
    if (workspace.videoPath().isEmpty()) {
        std::printf("bench_transport: the video did not open\n");
        return 1;
    }
    BareMpv bare(path);
    const double end = seconds(workspace.videoSession()->duration());
    std::printf("reverse shuttle over %d ms from the press, distance against nominal:\n",
                kShuttleMs);
    for (const int speed : {1, 2, 4, 8}) {
        const double from = std::min(end - 0.5, 1.0 + speed * kShuttleMs / 1000.0 * 1.2);
        const Distance ours = oursBackwards(workspace, speed, from);
        const double bareShare = bareBackwards(bare, speed, from);
        std::printf("  %dx: ours %.0f %% (first frame back after %.0f ms), bare %.0f %%\n",
                    speed,
                    ours.share * 100,
                    ours.firstBack,
                    bareShare * 100);
    }

    QCoro::waitFor(workspace.seekToMatchTime(Micros{10'000'000}));
    for (const int frames : {-1, 1, -5, 5})
        std::printf("10 presses of %+d frames, 60 ms apart: moved %d frames (expected %d)\n",
                    frames,
                    pressSteps(workspace, frames, 10, 60, false),
                    frames * 10);

    // A key held for 3 s repeats about 30 times a second.
    QElapsedTimer held;
    held.start();
    const int moved = pressSteps(workspace, -1, 90, 33, true);
    std::printf("held arrow for 3 s: %d frames, %.1f frames per second\n",
                -moved,
                -moved / (held.elapsed() / 1000.0));
    workspace.close();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir dir;
    int failed = 0;
    // 40 s each, so that eight times backwards runs for the whole measurement.
    for (const QString &video : benchVideos(dir, 2)) {
        std::printf("file: %s\n", qPrintable(video));
        QTemporaryDir folder;
        failed += run(video, folder.path());
    }
    return failed;
}
