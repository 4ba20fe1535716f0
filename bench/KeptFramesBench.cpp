// Steps over frames shown a moment ago, in the window's own picture: 25 steps back from 10 s (each
// decoded), then 25 on and 25 back again over the kept pictures; the time from each step's start
// until its picture is drawn, medians and the ratio; a held arrow over the kept pictures, in
// frames per second; J over the frames just played at 1x-8x; and resident memory before and after.
// Runs over the plain pattern and footage like a match's.
// Usage: bench_kept_frames [video]   (without a video, a 1080p25 one is made with ffmpeg). Runs on
// a display (xvfb-run): the pictures are drawn with OpenGL.
#include "BenchSupport.h"
#include "WindowBenchApp.h"
#include "app/AppContext.h"
#include "app/AppFolder.h"
#include "app/StartDetached.h"
#include "app/ui/Theme.h"
#include "video/MediaLibrary.h"
#include "video/VideoSession.h"
#include "video/ui/PictureRenderer.h"
#include "video/ui/VideoView.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>

namespace {

constexpr int kSteps = 25;

// Each step of a pass: milliseconds from its start until its picture was drawn, and whether the
// picture was a kept one.
struct Pass
{
    std::vector<double> ms;
    int kept = 0;
};

Pass stepPass(Workspace &workspace, PictureRenderer &renderer, int direction)
{
    Pass pass;
    VideoSession &session = *workspace.videoSession();
    for (int step = 0; step < kSteps; ++step) {
        bool drawn = false;
        const auto connection
            = QObject::connect(&renderer, &PictureRenderer::frameReady, [&drawn] { drawn = true; });
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(workspace.stepFrames(direction));
        while (!drawn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pass.ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        pass.kept += session.isFollowing() ? 1 : 0;
        QObject::disconnect(connection);
        // The player catches up before the next step, as between an analyst's presses.
        while (session.isFollowing())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return pass;
}

// A held arrow over the kept pictures: key repeats every 33 ms (a desktop's usual rate) for as
// long as 25 frames would take at 25 per second; the frames moved per second.
double heldArrowRate(Workspace &workspace, int direction)
{
    VideoSession &session = *workspace.videoSession();
    const Micros from = session.position();
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceRepeat;
    sinceRepeat.start();
    while (clock.elapsed() < 1000) {
        if (sinceRepeat.elapsed() >= 33) {
            sinceRepeat.restart();
            startDetached(workspace.stepFrames(direction, true));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    const double frames = std::abs(static_cast<double>((session.position() - from).count()))
                          / static_cast<double>(session.frameDuration().count());
    return frames / (static_cast<double>(clock.elapsed()) / 1000.0);
}

void report(const char *name, const Pass &pass)
{
    const Stats figures = stats(pass.ms);
    std::printf("%-28s median %8.2f ms  p95 %8.2f ms  kept %d/%d\n",
                name,
                figures.median,
                figures.p95,
                pass.kept,
                kSteps);
}

// J after three seconds of play, at each speed of the ladder: the share of speed x time the
// picture went back while it walked over the frames just played.
void reverseOverKept(Workspace &workspace)
{
    VideoSession &session = *workspace.videoSession();
    std::printf("J over the frames just played, distance against nominal:");
    for (const int speed : {1, 2, 4, 8}) {
        QCoro::waitFor(workspace.seekToMatchTime(std::chrono::seconds(10)));
        workspace.toggleClock();
        QElapsedTimer played;
        played.start();
        while (played.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Within the kept span: about two seconds of video at any speed.
        const int windowMs = 1600 / speed;
        const Micros from = session.position();
        QElapsedTimer clock;
        clock.start();
        for (int press = 1; press < speed * 2; press *= 2)
            workspace.shuttleReverse();
        while (clock.elapsed() < windowMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        const double moved = static_cast<double>((from - session.position()).count()) / 1e6;
        const double elapsed = static_cast<double>(clock.elapsed()) / 1000.0;
        workspace.shuttleStop();
        while (session.isFollowing() || session.isPlaying())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::printf("  %dx %.0f %%", speed, 100.0 * moved / (speed * elapsed));
    }
    std::printf("\n");
}

int measure(const QString &video)
{
    QTemporaryDir dir;
    AppContext context(AppFolder(dir.filePath(QStringLiteral("app"))));
    Workspace workspace(MatchStore(context.matchFilePath()));
    QCoro::waitFor(workspace.reopenLastMatch());
    WorkspacePage page(workspace, context.settings());
    page.resize(1400, 800);
    page.show();
    QCoro::waitFor(workspace.loadVideo(video));
    auto *view = page.findChild<VideoView *>();
    if (!workspace.hasVideo() || !view || !view->renderer()) {
        std::fprintf(stderr, "the video did not open in a view\n");
        return 1;
    }
    QCoro::waitFor(workspace.seekToMatchTime(std::chrono::seconds(10)));
    const long before = residentKb();
    const Pass decoded = stepPass(workspace, *view->renderer(), -1);
    const Pass on = stepPass(workspace, *view->renderer(), +1);
    const Pass back = stepPass(workspace, *view->renderer(), -1);
    // Back to where the passes started, over the kept pictures again, by a held key.
    const double heldRate = heldArrowRate(workspace, +1);
    std::printf("file: %s\n", qPrintable(video));
    report("back, decoded", decoded);
    report("on, over kept pictures", on);
    report("back, over kept pictures", back);
    std::printf("a kept step against a decoded one: %.4f\n",
                stats(back.ms).median / stats(decoded.ms).median);
    std::printf("held arrow over kept pictures: %.1f frames per second\n", heldRate);
    std::printf("resident memory: %ld kB before the steps, %ld kB with the kept pictures\n",
                before,
                residentKb());
    reverseOverKept(workspace);
    workspace.close();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    WindowBenchApp app(argc, argv);
    if (!app.ready())
        return 1;
    QTemporaryDir dir;
    int failed = 0;
    for (const QString &video : benchVideos(dir))
        failed += measure(video);
    return failed;
}
