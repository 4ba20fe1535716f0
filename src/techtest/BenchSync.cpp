/*
 * Plays one file in two players 30 s apart and measures how far they drift from that distance.
 * After both are opened, tuned and moved to their starts, sync() samples their positions, moves
 * the second player when the drift is too large, and judges the largest drift seen.
 */
#include "app/StartDetached.h"
#include "techtest/BenchReport.h"
#include "techtest/BenchTests.h"
#include "techtest/Percentile.h"
#include "video/MpvBridge.h"
#include "video/MpvPlayer.h"

#include <QCoroTask>
#include <QCoroTimer>

#include <cstdlib>

using namespace std::chrono_literals;

namespace BenchTests {
namespace {
constexpr Micros kOffset{30'000'000};
// Both limits are in milliseconds. A drift of 100 is corrected but still passes; one of 300 is
// corrected and fails the test.
constexpr int kTolerance = 80;
constexpr int kPeakAllowed = 250;
constexpr int kSamples = 60;
} // namespace

QCoro::Task<Json> sync(QString video, const BenchReport &report)
{
    report.line(QStringLiteral("--- TEST 2: multi-source sync ---"));
    report.line(QStringLiteral("  same file in both slots, different offsets, so any drift is "
                               "unambiguous"));
    auto createdA = MpvPlayer::create(MpvPlayer::Output::none);
    auto createdB = MpvPlayer::create(MpvPlayer::Output::none);
    if (!createdA || !createdB) {
        report.line(QStringLiteral("  player could not start"));
        // A drift of -1 cannot be mistaken for a measured one, as absolute values are recorded
        // below.
        co_return Json{{"driftP50", -1}, {"driftMax", -1}, {"corrections", 0}, {"pass", false}};
    }
    std::unique_ptr<MpvPlayer> a = std::move(createdA).value();
    std::unique_ptr<MpvPlayer> b = std::move(createdB).value();
    for (MpvPlayer *player : {a.get(), b.get()}) {
        co_await player->open(video);
        MpvBridge bridge(*player);
        co_await bridge.tune();
    }
    co_await QCoro::sleepFor(2s);

    startDetached(a->seek(Micros{300'000'000}));
    startDetached(b->seek(Micros{300'000'000} + kOffset));
    // The two seeks are started without being awaited, so this wait gives them time to land before
    // playback begins.
    co_await QCoro::sleepFor(1s);
    a->play();
    b->play();

    std::vector<int> drifts;
    int corrections = 0;
    int peak = 0;
    for (int i = 0; i < kSamples; ++i) {
        co_await QCoro::sleepFor(250ms);
        // Zero when b is exactly 30 s ahead. With a at 310.00 s and b at 340.05 s it is -50 ms: b
        // has run too far.
        const int drift
            = static_cast<int>((a->position() - b->position() + kOffset).count() / 1000);
        drifts.push_back(std::abs(drift));
        if (std::abs(drift) > kTolerance) {
            // Not awaited, so sampling goes on while b seeks. The drift that caused the correction
            // is already recorded and still counts for the peak.
            startDetached(b->seek(a->position() + kOffset));
            ++corrections;
        }
        peak = std::max(peak, std::abs(drift));
    }
    a->pause();
    b->pause();
    a.reset();
    b.reset();

    const bool pass = peak <= kPeakAllowed;
    const int p50 = Percentile::orNone(drifts, 0.5);
    // The 15 s is fixed text for 60 samples of 250 ms; a change to either has to be made here too.
    report.line(QStringLiteral("  duration       15s of playback, sampled every 250ms"));
    report.line(QStringLiteral("  drift          p50 %1ms   peak %2ms").arg(p50).arg(peak));
    report.line(QStringLiteral("  corrections    %1").arg(corrections));
    report.line(QStringLiteral("  VERDICT        ")
                + (pass ? QStringLiteral("PASS") : QStringLiteral("FAIL")));
    report.line();
    co_return Json{
        {"driftP50", p50}, {"driftMax", peak}, {"corrections", corrections}, {"pass", pass}};
}

} // namespace BenchTests
