// A long recording of a capture device while the analyst tags and replays: ffmpeg's lavfi test
// picture at 1080p25 in real time stands in for the device and is encoded as a device is (x264
// veryfast). Every 3 s a press; every 20 s a replay of the last 15 s for 5 s, then Live again.
// The presses are the S key, pressed through the display server on the tagging page's window
// while it shows the recording.
// At the end: the frames recorded against the frames the device sent in that time (a recorder
// that falls behind has a real device drop the rest), the MP4's length, the presses kept, and key
// to paint (the board and the clip list drawn after each press), also of 20 presses in the same
// window before the recording as the baseline of this machine's display.
// Usage: bench_recording_load [minutes, default 10] [size, default 1920x1080]. Runs on a display
// (xvfb-run): the picture is drawn with OpenGL as in the program.
#include "BenchSupport.h"
#include "DisplayKeys.h"
#include "KeyToPaint.h"
#include "RecordingSteps.h"
#include "WindowBenchApp.h"
#include "app/AppContext.h"
#include "app/AppFolder.h"
#include "board/ui/BoardView.h"
#include "export/FfmpegCutter.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"
#include "workspace/ui/clips/ClipList.h"
#include "workspace/ui/clips/ClipRowsCanvas.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>

namespace {

constexpr int kFps = 25;

// The frames of a file's video stream, as ffprobe counts its packets.
long long videoFrames(const QString &file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"),
                 QStringLiteral("error"),
                 QStringLiteral("-select_streams"),
                 QStringLiteral("v:0"),
                 QStringLiteral("-count_packets"),
                 QStringLiteral("-show_entries"),
                 QStringLiteral("stream=nb_read_packets"),
                 QStringLiteral("-of"),
                 QStringLiteral("csv=p=0"),
                 file});
    probe.waitForFinished(600'000);
    return QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed().toLongLong();
}

// Key to paint of `presses`, as the whole time, the part until the key reached the program, and
// the program's own work.
void reportKeys(const char *when, const std::vector<KeyToPaint::Press> &presses)
{
    std::vector<double> total;
    std::vector<double> arrived;
    std::vector<double> work;
    for (const KeyToPaint::Press &press : presses) {
        total.push_back(press.total);
        arrived.push_back(press.arrived);
        work.push_back(press.work);
    }
    const auto report = [](const char *what, const std::vector<double> &ms) {
        const Stats measured = stats(ms);
        const auto over = std::count_if(ms.begin(), ms.end(), [](double t) { return t >= 8.0; });
        std::printf(
            "    %s: median %.2f ms, p95 %.2f ms, max %.2f ms; %lld of %zu at 8 ms or more\n",
            what,
            measured.median,
            measured.p95,
            ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()),
            static_cast<long long>(over),
            ms.size());
    };
    std::printf("  key to paint of the board and the clip list, %s:\n", when);
    report("whole", total);
    report("until the key reached the program", arrived);
    report("the program's own work (the key handled, the two painted)", work);
}

} // namespace

int main(int argc, char *argv[])
{
    WindowBenchApp app(argc, argv);
    if (!app.ready())
        return 1;
    const double minutes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 10.0;
    const QString size = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("1920x1080");
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toLocal8Bit());
    AppContext context{AppFolder::fromEnvironment()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    QCoro::waitFor(workspace.reopenLastMatch());
    WorkspacePage page(workspace, context.settings());
    page.resize(1600, 900);
    page.show();

    // The window has the display's focus, as after the analyst clicked it.
    page.activateWindow();
    DisplayKeys keyboard;
    if (!keyboard.ready()) {
        std::printf("no display to press keys on: run under xvfb-run\n");
        return 1;
    }
    const std::vector<QWidget *> watched{page.boardView(),
                                         page.clipList()->findChild<ClipRowsCanvas *>()};
    const auto pressS = [&keyboard] {
        keyboard.click("s");
    };

    // The same window with its clock running and no video: what this machine's display adds.
    std::vector<KeyToPaint::Press> idle;
    {
        KeyToPaint keys(watched);
        workspace.toggleClock();
        for (int i = 0; i < 20; ++i) {
            runEventsFor(300);
            keys.press(pressS);
            runEventsFor(200);
        }
        workspace.toggleClock();
        idle = keys.presses();
    }

    CaptureSource device;
    device.kind = CaptureSource::Kind::device;
    device.format = QStringLiteral("lavfi");
    device.input = QStringLiteral("testsrc2=size=%1:rate=%2,realtime").arg(size).arg(kFps);
    LiveRecording live(workspace, locateFfmpeg());
    QElapsedTimer recording;
    recording.start();
    if (!startRecording(live, device, dir.filePath(QStringLiteral("recordings"))))
        return 1;
    const std::size_t clipsBefore = workspace.matchRegister().events().size();
    workspace.toggleClock();
    KeyToPaint keys(watched);

    const qint64 endMs = static_cast<qint64>(minutes * 60'000);
    qint64 nextPress = recording.elapsed() + 3000;
    qint64 nextReplay = recording.elapsed() + 20'000;
    int presses = 0;
    while (recording.elapsed() < endMs) {
        runEventsFor(100);
        if (recording.elapsed() >= nextPress && !keys.waiting()) {
            keys.press(pressS);
            ++presses;
            nextPress += 3000;
        }
        if (recording.elapsed() >= nextReplay) {
            QCoro::waitFor(
                workspace.seekToMatchTime(workspace.matchTime() - std::chrono::seconds(15)));
            if (!workspace.videoSession()->isPlaying())
                workspace.toggleClock();
            runEventsFor(5000);
            workspace.goToEnd();
            nextReplay += 20'000;
        }
    }
    const double sentSeconds = recording.elapsed() / 1000.0;
    const QString mp4 = stopRecording(live);
    if (mp4.isEmpty())
        return 1;
    const long long recorded = videoFrames(mp4);
    const auto expected = static_cast<long long>(sentSeconds * kFps);
    std::printf("%.1f min of %s at %d fps from a device, encoded while tagging and replaying:\n",
                minutes,
                qPrintable(size),
                kFps);
    std::printf("  frames recorded %lld of about %lld sent (%.2f %%); the MP4 plays %.1f s\n",
                recorded,
                expected,
                100.0 * static_cast<double>(recorded) / static_cast<double>(expected),
                toSeconds(workspace.videoSession()->duration()));
    std::printf("  presses %d, clips kept %zu\n",
                presses,
                workspace.matchRegister().events().size() - clipsBefore);
    reportKeys("in the window before the recording, its clock running", idle);
    reportKeys("while recording, tagging and replaying", keys.presses());
    workspace.close();
    return 0;
}
