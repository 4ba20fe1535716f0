// Exact seek and frame step latency through our Player against a bare libmpv handle with the same
// options, on the same 1080p25 H.264 file (GOP 50) in the same run. Prints medians and p95.
// Usage: bench_seek [video]   (without a video, one is made with ffmpeg in a temporary folder)
#include "video/MpvBridge.h"
#include "video/MpvPlayer.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <mpv/client.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <random>
#include <vector>

namespace {

struct Stats
{
    double median;
    double p95;
};

Stats stats(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        return values[std::min(values.size() - 1,
                               static_cast<std::size_t>(q * (values.size() - 1) + 0.5))];
    };
    return {at(0.5), at(0.95)};
}

std::vector<double> seekTargets()
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> seconds(0.5, 18.5);
    std::vector<double> targets;
    for (int i = 0; i < 20; ++i)
        targets.push_back(seconds(random));
    return targets;
}

// A bare handle: the same options, synchronous commands, waiting on its own event queue.
class Bare
{
public:
    explicit Bare(const QString &path)
        : m_handle(mpv_create())
    {
        for (const auto &[name, value] :
             std::initializer_list<std::pair<const char *, const char *>>{
                 {"vo", "null"},
                 {"ao", "null"},
                 {"idle", "yes"},
                 {"pause", "yes"},
                 {"keep-open", "yes"},
                 {"hwdec", "no"},
                 {"hr-seek", "yes"},
                 {"hr-seek-framedrop", "no"},
                 {"cache", "yes"},
                 {"demuxer-max-back-bytes", "64MiB"}})
            mpv_set_option_string(m_handle, name, value);
        mpv_initialize(m_handle);
        const QByteArray bytes = path.toUtf8();
        const char *load[] = {"loadfile", bytes.constData(), nullptr};
        mpv_command(m_handle, load);
        waitFor(MPV_EVENT_PLAYBACK_RESTART);
    }
    ~Bare() { mpv_terminate_destroy(m_handle); }

    void seek(double seconds)
    {
        const QByteArray target = QByteArray::number(seconds, 'f', 6);
        const char *command[] = {"seek", target.constData(), "absolute+exact", nullptr};
        mpv_command(m_handle, command);
        waitFor(MPV_EVENT_PLAYBACK_RESTART);
    }
    double position()
    {
        double at = -1;
        mpv_get_property(m_handle, "time-pos", MPV_FORMAT_DOUBLE, &at);
        return at;
    }
    void play() { mpv_set_property_string(m_handle, "pause", "no"); }
    void command(const char *name)
    {
        const char *command[] = {name, nullptr};
        mpv_command(m_handle, command);
    }
    void waitForPosition(double before)
    {
        for (int i = 0; i < 200 && std::abs(position() - before) < 1e-6; ++i)
            mpv_wait_event(m_handle, 0.01);
    }

private:
    void waitFor(mpv_event_id id)
    {
        for (;;) {
            const mpv_event *event = mpv_wait_event(m_handle, 10);
            if (event->event_id == id || event->event_id == MPV_EVENT_NONE)
                return;
        }
    }
    mpv_handle *m_handle;
};

QString makeVideo(QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("bench1080p25.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v",
                  "error",
                  "-y",
                  "-f",
                  "lavfi",
                  "-i",
                  "testsrc2=size=1920x1080:rate=25",
                  "-t",
                  "20",
                  "-c:v",
                  "libx264",
                  "-preset",
                  "veryfast",
                  "-g",
                  "50",
                  "-keyint_min",
                  "50",
                  "-sc_threshold",
                  "0",
                  "-pix_fmt",
                  "yuv420p",
                  path});
    ffmpeg.waitForFinished(600000);
    return path;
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
    Bare bare(path);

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

    std::vector<double> oursForward, oursBack, bareForward, bareBack;
    for (int i = 0; i < 10; ++i) {
        co_await player->seek(Micros{10'000'000});
        bare.seek(10.0);
        for (bool forward : {true, false}) {
            QElapsedTimer timer;
            timer.start();
            const Micros before = player->position();
            co_await bridge.frameStep(forward, 25.0);
            while (player->position() == before && timer.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            (forward ? oursForward : oursBack).push_back(timer.nsecsElapsed() / 1e6);

            timer.restart();
            const double bareBefore = bare.position();
            bare.command(forward ? "frame-step" : "frame-back-step");
            bare.waitForPosition(bareBefore);
            (forward ? bareForward : bareBack).push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    std::printf("frame step forward, ms: ours median %.1f, bare median %.1f\n",
                stats(oursForward).median,
                stats(bareForward).median);
    std::printf("frame step back, ms: ours median %.1f, bare median %.1f\n",
                stats(oursBack).median,
                stats(bareBack).median);
    co_return 0;
}

// Peak resident memory of this process, from the kernel's own count.
long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

// One process that plays the file for five seconds, through our player or a bare handle.
QCoro::Task<int> playForMemory(QString path, bool bare)
{
    std::unique_ptr<Bare> bareHandle;
    std::unique_ptr<MpvPlayer> player;
    std::unique_ptr<MpvBridge> bridge;
    if (bare) {
        bareHandle = std::make_unique<Bare>(path);
        bareHandle->play();
    } else {
        player = std::move(MpvPlayer::create(MpvPlayer::Output::none)).value();
        bridge = std::make_unique<MpvBridge>(*player);
        co_await bridge->tune();
        co_await player->open(path);
        player->play();
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("%ld\n", peakRssKb());
    co_return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--rss"))
        return QCoro::waitFor(playForMemory(arguments[3], arguments[2] == QLatin1String("bare")));
    QTemporaryDir dir;
    const QString path = arguments.size() > 1 ? arguments[1] : makeVideo(dir);
    const int result = QCoro::waitFor(run(path));
    long rss[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {"--rss", i == 0 ? "ours" : "bare", path});
        child.waitForFinished(60000);
        rss[i] = child.readAllStandardOutput().trimmed().toLong();
    }
    std::printf("peak RSS playing the file, MB: ours %.0f, bare %.0f, difference %.0f\n",
                rss[0] / 1024.0,
                rss[1] / 1024.0,
                (rss[0] - rss[1]) / 1024.0);
    return result;
}
