// Recording while tagging, measured on a camera streaming over loopback with its frame number drawn
// into each picture (16 white or black blocks) at the moment ffmpeg sends it:
//  - live latency: while the recording plays at its edge, the frame the player shows against the
//    frame the camera is sending now, every 500 ms for 20 s (median and p95, in ms);
//  - tag accuracy: 10 presses while live and 10 while replaying an earlier moment; for each, the
//    frame shown at the press against the frame the finished MP4 holds at the press's video time
//    (read back with ffmpeg), in frames.
// Usage: bench_live [size, default 1920x1080]. Runs headless (offscreen).
#include "BenchSupport.h"
#include "RecordingSteps.h"
#include "app/AppContext.h"
#include "app/AppFolder.h"
#include "app/StartDetached.h"
#include "capture/LiveRecording.h"
#include "capture/LoopbackCamera.h"
#include "export/FfmpegCutter.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>

namespace {

constexpr int kBits = 16;
constexpr int kBlock = 40;
constexpr int kFps = 25;

// The camera's filter: block i is white when bit i of the frame number is set.
QString frameNumberBlocks()
{
    QStringList boxes;
    for (int bit = 0; bit < kBits; ++bit)
        boxes << QStringLiteral("drawbox=x=%1:y=%2:w=%3:h=%3:color=white:t=fill:enable='eq(mod("
                                "floor(n/%4),2),1)'")
                     .arg(kBlock + bit * kBlock)
                     .arg(kBlock)
                     .arg(kBlock)
                     .arg(1 << bit);
    return QStringLiteral("drawbox=x=0:y=0:w=%1:h=%2:color=black:t=fill,")
               .arg(kBlock * (kBits + 2))
               .arg(kBlock * 3)
           + boxes.join(QLatin1Char(','));
}

int readFrameNumber(const QImage &picture)
{
    if (picture.isNull())
        return -1;
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const QColor at
            = picture.pixelColor(kBlock + bit * kBlock + kBlock / 2, kBlock + kBlock / 2);
        if (qGray(at.rgb()) > 128)
            number |= 1 << bit;
    }
    return number;
}

// The frame the player holds now, as libmpv writes it out.
QCoro::Task<int> shownFrame(Workspace *workspace, QString file)
{
    const QStringList screenshot{
        QStringLiteral("screenshot-to-file"), file, QStringLiteral("video")};
    const auto written = co_await workspace->videoSession()->player().command(screenshot);
    if (!written)
        co_return -1;
    co_return readFrameNumber(QImage(file));
}

int fileFrame(const QString &video, Micros at, const QString &file)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"),
                  QStringLiteral("error"),
                  QStringLiteral("-y"),
                  QStringLiteral("-ss"),
                  QString::number(toSeconds(at), 'f', 6),
                  QStringLiteral("-i"),
                  video,
                  QStringLiteral("-frames:v"),
                  QStringLiteral("1"),
                  file});
    ffmpeg.waitForFinished(60'000);
    return readFrameNumber(QImage(file));
}

template<class T>
T wait(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QString size = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("1920x1080");
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toLocal8Bit());
    AppContext context{AppFolder::fromEnvironment()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    QCoro::waitFor(workspace.reopenLastMatch());

    LoopbackCamera camera(size, frameNumberBlocks());
    const QString address = camera.address();

    LiveRecording live(workspace, locateFfmpeg());
    if (!startRecording(live, *captureAddress(address), dir.filePath(QStringLiteral("recordings"))))
        return 1;
    QTest::qWait(3000);
    const QString shot = dir.filePath(QStringLiteral("shown.png"));

    std::vector<double> latencyMs;
    for (int i = 0; i < 40; ++i) {
        const double sending = static_cast<double>(camera.sendingForMs());
        const int shown = wait(shownFrame(&workspace, shot));
        if (shown >= 0)
            latencyMs.push_back(sending - shown * 1000.0 / kFps);
        QTest::qWait(500);
    }

    // Presses: the frame shown just before each press, and the press's video time.
    struct Press
    {
        int shown;
        Micros videoTime;
        bool live;
    };
    std::vector<Press> presses;
    // The press and the picture grab are issued together; writing the picture out takes longer
    // than a frame, so the press is not made after it.
    const auto press = [&](bool atEdge) {
        const Micros videoTime = workspace.videoSession()->position();
        workspace.pressButton(QStringLiteral("SHOT"));
        const int shown = wait(shownFrame(&workspace, shot));
        presses.push_back({shown, videoTime, atEdge});
    };
    for (int i = 0; i < 10; ++i) {
        press(true);
        QTest::qWait(700);
    }
    QCoro::waitFor(workspace.seekToMatchTime(workspace.matchTime() - std::chrono::seconds(20)));
    if (!workspace.videoSession()->isPlaying())
        workspace.toggleClock();
    QTest::qWait(500);
    for (int i = 0; i < 10; ++i) {
        press(false);
        QTest::qWait(700);
    }
    const QString mp4 = stopRecording(live);
    camera.drop();

    const Stats latency = stats(latencyMs);
    std::printf("live latency (frame sent -> frame the player shows), %s: median %.0f ms, p95 "
                "%.0f ms over %zu samples\n",
                qPrintable(size),
                latency.median,
                latency.p95,
                latencyMs.size());
    for (const bool atEdge : {true, false}) {
        int within = 0;
        int total = 0;
        int worst = 0;
        for (const Press &p : presses) {
            if (p.live != atEdge || p.shown < 0)
                continue;
            const int recorded = fileFrame(mp4, p.videoTime, dir.filePath(QStringLiteral("f.png")));
            const int off = std::abs(recorded - p.shown);
            std::printf("  press at %.3f s: shown frame %d, recorded there %d\n",
                        toSeconds(p.videoTime),
                        p.shown,
                        recorded);
            worst = std::max(worst, off);
            within += off <= 1 ? 1 : 0;
            ++total;
        }
        std::printf(
            "tag accuracy %s: %d of %d presses within 1 frame of the frame shown (worst %d)\n",
            atEdge ? "while live" : "while replaying",
            within,
            total,
            worst);
    }
    return 0;
}
