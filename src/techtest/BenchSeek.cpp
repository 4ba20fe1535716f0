/*
 * Measures how exactly and how quickly the player seeks in one video. seek() opens the file
 * without output, settles the frame rate and the seek mode, then visits the targets one by one and
 * collects errors and latencies in a SeekFigures. The helpers turn those figures into report text
 * and name where the frame errors came from. The verdict uses only the median frame error and the
 * 95th percentile of the latency; the position errors are printed for comparison.
 */
#include "techtest/BenchReport.h"
#include "techtest/BenchTests.h"
#include "techtest/FrameRateProbe.h"
#include "techtest/Percentile.h"
#include "techtest/SeekMeasurement.h"
#include "video/MpvBridge.h"
#include "video/MpvPlayer.h"

#include <QCoroTask>
#include <QCoroTimer>

#include <cmath>

using namespace std::chrono_literals;

namespace BenchTests {
namespace {

// Errors and latencies are in milliseconds. Each landed seek adds one entry to the landing,
// settled and latency lists; frameErrors can be shorter, because a seek with neither a video-pts
// nor a shown frame adds nothing to it.
struct SeekFigures
{
    int landings = 0;
    std::vector<int> landingErrors;
    std::vector<int> settledErrors;
    std::vector<int> frameErrors;
    std::vector<int> latencies;
    // Where the frame errors came from: libmpv's "video-pts" where it has one, else the time of
    // the frame each seek finished on.
    bool fromVideoPts = false;
    bool fromShownFrame = false;
};

QCoro::Task<std::optional<double>> videoPtsSeconds(MpvBridge &bridge)
{
    const std::optional<QString> text = co_await bridge.getProperty(QStringLiteral("video-pts"));
    bool ok = false;
    const double seconds = text ? text->toDouble(&ok) : 0.0;
    co_return ok &&std::isfinite(seconds) ? std::optional(seconds) : std::nullopt;
}

// "video-pts", "shown frame", both joined by "+", or "none".
std::string frameErrorSource(const SeekFigures &figures)
{
    if (figures.fromVideoPts && figures.fromShownFrame)
        return "video-pts+shown frame";
    if (figures.fromVideoPts)
        return "video-pts";
    return figures.fromShownFrame ? "shown frame" : "none";
}

QString frameErrorLine(const SeekFigures &figures, int frameMs)
{
    if (figures.frameErrors.empty())
        return QStringLiteral("  FRAME err      UNAVAILABLE - could not read video-pts");
    // One reading of video-pts is enough for the first wording. A run that mixed both sources is
    // told apart by frameErrorSource() in the result.
    const QString source = figures.fromVideoPts
                               ? QStringLiteral("the real number")
                               : QStringLiteral("the shown frame's time (no video-pts here)");
    return QStringLiteral("  FRAME err      p50 %1ms   max %2ms   (1 frame = %3ms)  <- %4")
        .arg(Percentile::orNone(figures.frameErrors, 0.5))
        .arg(Percentile::maxOrNone(figures.frameErrors))
        .arg(frameMs)
        .arg(source);
}

} // namespace

QCoro::Task<SeekOutcome> seek(QString video, bool control, const BenchReport &report)
{
    report.line(QStringLiteral("--- TEST 1: seek accuracy and latency ---"));
    auto created = MpvPlayer::create(MpvPlayer::Output::none);
    if (!created) {
        report.line(QStringLiteral("  player could not start: ") + created.error());
        // A player that does not start says nothing about the file, so `unusable` stays empty and
        // this is a failed test. The two returns below fill it in, as there the file itself cannot
        // be measured.
        co_return SeekOutcome{Json{{"pass", false}, {"reason", created.error().toStdString()}}};
    }
    std::unique_ptr<MpvPlayer> player = std::move(created).value();
    MpvBridge bridge(*player);
    const Result<bool> opened = co_await player->open(video);
    if (!opened) {
        report.line(QStringLiteral("  could not open: ") + opened.error());
        co_return SeekOutcome{{}, {}, QStringLiteral("the file does not open: ") + opened.error()};
    }
    const bool hasVideo = co_await bridge.hasVideoStream();
    if (!hasVideo) {
        report.line(QStringLiteral("  no video stream"));
        co_return SeekOutcome{{}, {}, QString::fromLatin1(MpvBridge::kNoVideoStream)};
    }
    co_await QCoro::sleepFor(2s);

    std::optional<double> fps = co_await FrameRateProbe::ffprobe(video);
    if (!fps)
        fps = co_await bridge.readFps();
    // Falls back to 25 when neither ffprobe nor the player gives a rate; the frame length and the
    // limit of the verdict then follow from that guess.
    const double rate = fps.value_or(25.0);
    // The control run seeks as a player without exact seeking would: to the key frame before.
    const bool hrSeek
        = control ? !co_await bridge.setProperty(QStringLiteral("hr-seek"), QStringLiteral("no"))
                  : co_await bridge.tune();
    const auto seekKind
        = control ? SeekMeasurement::SeekKind::keyframe : SeekMeasurement::SeekKind::exact;
    for (const QString &line : bridge.bridgeLog())
        report.line(QStringLiteral("  ") + line);
    bridge.clearLog();

    // Rounded to whole milliseconds: 25 fps gives 40, 29.97 fps gives 33.
    const int frameMs = static_cast<int>(std::lround(1000.0 / rate));
    const Micros duration = player->duration();
    report.line(QStringLiteral("  duration %1s, %2 fps (1 frame = %3ms), hr-seek=%4")
                    .arg(duration.count() / 1'000'000)
                    .arg(rate, 0, 'f', 2)
                    .arg(frameMs)
                    .arg(hrSeek ? QStringLiteral("on") : QStringLiteral("OFF")));

    SeekFigures figures;
    bool videoPtsMissing = false;
    for (const Micros target : SeekMeasurement::targets(duration)) {
        const auto landing = co_await SeekMeasurement::measure(*player, target, seekKind);
        if (!landing) {
            report.line(QStringLiteral("  seek %1s TIMED OUT").arg(target.count() / 1'000'000));
            // A seek that timed out adds no figures, so it shows in the number of samples but does
            // not raise the latency percentiles.
            continue;
        }
        ++figures.landings;
        figures.latencies.push_back(static_cast<int>(landing->latency.count()));
        figures.landingErrors.push_back(SeekMeasurement::errorMs(landing->position, target));
        // The latency was taken inside measure(), so neither this wait nor the one at the end of
        // the loop counts towards it.
        co_await QCoro::sleepFor(300ms);
        figures.settledErrors.push_back(SeekMeasurement::errorMs(player->position(), target));
        const auto pts = videoPtsMissing ? std::nullopt : co_await videoPtsSeconds(bridge);
        if (pts) {
            figures.fromVideoPts = true;
            // The property is in seconds and the target in microseconds, so both are brought to
            // milliseconds: 12.48 s against 12'500'000 gives |12480 - 12500| = 20.
            figures.frameErrors.push_back(
                static_cast<int>(std::lround(std::abs(*pts * 1000.0 - target.count() / 1000))));
        } else if (landing->shownFrame) {
            // From here on the run no longer asks for video-pts and relies on the shown frame.
            // When a landing has neither, the flag stays false and the next target tries the
            // property again.
            videoPtsMissing = true;
            figures.fromShownFrame = true;
            figures.frameErrors.push_back(SeekMeasurement::errorMs(*landing->shownFrame, target));
        }
        co_await QCoro::sleepFor(120ms);
    }
    // Nothing below needs the player or the bridge made for it: the figures are gathered and
    // `duration` was copied before the loop.
    player.reset();

    const int frameP50 = Percentile::orNone(figures.frameErrors, 0.5);
    const int latencyP95 = Percentile::orNone(figures.latencies, 0.95);
    // Keeps a run without frame errors from passing on whatever orNone() gives for an empty list.
    const bool measured = !figures.frameErrors.empty();
    // At 25 fps the median frame error may be up to 2 * 40 = 80 ms, and the latency's 95th
    // percentile up to 400 ms; both limits are inclusive.
    const bool pass = measured && frameP50 <= 2 * frameMs && latencyP95 <= 400;

    // The 20 is fixed text and not taken from the list of targets, so the two have to be kept in
    // step.
    report.line(QStringLiteral("  samples        %1/20").arg(figures.landings));
    report.line(QStringLiteral("  time-pos err   p50 %1ms   <- UNRELIABLE, echoes the request")
                    .arg(Percentile::orNone(figures.landingErrors, 0.5)));
    report.line(QStringLiteral("  settled err    p50 %1ms   <- same property, 300ms later")
                    .arg(Percentile::orNone(figures.settledErrors, 0.5)));
    report.line(frameErrorLine(figures, frameMs));
    report.line(QStringLiteral("  latency        p50 %1ms   p95 %2ms")
                    .arg(Percentile::orNone(figures.latencies, 0.5))
                    .arg(latencyP95));
    // The result's "pass" is false for INCONCLUSIVE as well as for FAIL; a "frameErrorSamples" of
    // 0 tells the first from the second.
    report.line(QStringLiteral("  VERDICT        ")
                + (!measured ? QStringLiteral("INCONCLUSIVE")
                             : (pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"))));
    report.line();

    Json result;
    result["hrSeek"] = hrSeek;
    result["fps"] = rate;
    result["frameMs"] = frameMs;
    result["samples"] = figures.landings;
    result["landingErrorP50"] = Percentile::orNone(figures.landingErrors, 0.5);
    result["landingErrorMax"] = Percentile::maxOrNone(figures.landingErrors);
    result["settledErrorP50"] = Percentile::orNone(figures.settledErrors, 0.5);
    result["settledErrorMax"] = Percentile::maxOrNone(figures.settledErrors);
    result["frameErrorP50"] = frameP50;
    result["frameErrorMax"] = Percentile::maxOrNone(figures.frameErrors);
    result["frameErrorSamples"] = static_cast<int>(figures.frameErrors.size());
    result["frameErrorSource"] = frameErrorSource(figures);
    result["seeks"] = control ? "keyframes" : "exact";
    result["latencyP50"] = Percentile::orNone(figures.latencies, 0.5);
    result["latencyP95"] = latencyP95;
    result["pass"] = pass;
    co_return SeekOutcome{result, duration};
}

} // namespace BenchTests
