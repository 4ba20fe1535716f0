// A long recording of a capture device while the analyst tags and replays: ffmpeg's lavfi test
// picture at 1080p25 in real time stands in for the device and is encoded as a device is (x264
// veryfast). Every 3 s a press; every 20 s a replay of the last 15 s for 5 s, then Live again.
// At the end: the frames recorded against the frames the device sent in that time (a recorder
// that falls behind has a real device drop the rest), the MP4's length, and the presses kept.
// Usage: bench_recording_load [minutes, default 10] [size, default 1920x1080]. Runs headless.
#include "RecordingSteps.h"
#include "app/AppContext.h"
#include "app/AppFolder.h"
#include "export/FfmpegCutter.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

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

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const double minutes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 10.0;
    const QString size = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("1920x1080");
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toLocal8Bit());
    AppContext context{AppFolder::fromEnvironment()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    QCoro::waitFor(workspace.reopenLastMatch());

    CaptureSource device;
    device.kind = CaptureSource::Kind::device;
    device.format = QStringLiteral("lavfi");
    device.input = QStringLiteral("testsrc2=size=%1:rate=%2,realtime").arg(size).arg(kFps);
    LiveRecording live(workspace, locateFfmpeg());
    QElapsedTimer recording;
    recording.start();
    if (!startRecording(live, device, dir.filePath(QStringLiteral("recordings"))))
        return 1;
    workspace.toggleClock();

    const qint64 endMs = static_cast<qint64>(minutes * 60'000);
    qint64 nextPress = recording.elapsed() + 3000;
    qint64 nextReplay = recording.elapsed() + 20'000;
    int presses = 0;
    while (recording.elapsed() < endMs) {
        QTest::qWait(100);
        if (recording.elapsed() >= nextPress) {
            workspace.pressButton(QStringLiteral("SHOT"));
            ++presses;
            nextPress += 3000;
        }
        if (recording.elapsed() >= nextReplay) {
            QCoro::waitFor(
                workspace.seekToMatchTime(workspace.matchTime() - std::chrono::seconds(15)));
            if (!workspace.videoSession()->isPlaying())
                workspace.toggleClock();
            QTest::qWait(5000);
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
    std::printf(
        "  presses %d, clips kept %zu\n", presses, workspace.matchRegister().events().size());
    workspace.close();
    return 0;
}
