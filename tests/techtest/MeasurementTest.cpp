/*
 * Checks the small calculations behind playback measurements with fixed numbers: picking a
 * percentile from a list, telling a seek's landing from a stale position report, choosing seek
 * targets and reading a frame rate from text. The tests call the functions directly and share no
 * state, so they need no player or video and can run in any order.
 */
#include "techtest/FrameRateProbe.h"
#include "techtest/Percentile.h"
#include "techtest/SeekMeasurement.h"

#include <gtest/gtest.h>

namespace {

TEST(Percentile, TakesTheSortedElementAtTheFloorOfNTimesQ)
{
    std::vector<int> latencies;
    // The list is filled from high to low, so the percentile has to sort for itself. Of 20 values,
    // floor(20 x 0.5) = 10 holds 110 and floor(20 x 0.95) = 19 holds 200; a q of 1.0 gives 20, one
    // past the end, and is held at 19.
    for (int ms = 200; ms >= 10; ms -= 10)
        latencies.push_back(ms);
    EXPECT_EQ(Percentile::of(latencies, 0.5), 110);
    EXPECT_EQ(Percentile::of(latencies, 0.95), 200);
    EXPECT_EQ(Percentile::of(latencies, 1.0), 200) << "held within the list";
    EXPECT_EQ(Percentile::of({}, 0.5), 0);
    EXPECT_EQ(Percentile::orNone({}, 0.5), -1);
    EXPECT_EQ(Percentile::maxOrNone({}), -1);
    EXPECT_EQ(Percentile::maxOrNone({3, 9, 4}), 9);
    EXPECT_EQ(Percentile::orNone({7}, 0.95), 7);
}

TEST(SeekMeasurement, AReportNearTheOldPlaceAndFarFromTheTargetIsNotTheLanding)
{
    const Micros before{10'000'000};
    // The distance from the old place is tested at its edge, 400 ms, but closeness to the target
    // overrides it: 50 ms from the target counts, 80 ms does not.
    const std::tuple<Micros, Micros, bool, const char *> cases[] = {
        {Micros{10'100'000}, Micros{60'000'000}, false, "the old place, late"},
        {Micros{10'400'000}, Micros{60'000'000}, false, "400 ms from the old place still is"},
        {Micros{10'401'000}, Micros{60'000'000}, true, "just beyond it is new"},
        {Micros{10'150'000}, Micros{10'200'000}, true, "near the old place but at the target"},
        {Micros{10'120'000}, Micros{10'200'000}, false, "80 ms from the target is too far"},
        {Micros{59'990'000}, Micros{60'000'000}, true, "at the target"},
    };
    for (const auto &[reported, target, counts, what] : cases)
        EXPECT_EQ(SeekMeasurement::countsAsLanding(reported, before, target), counts) << what;
    // The gap is 39,500 microseconds, and the half millisecond is dropped.
    EXPECT_EQ(SeekMeasurement::errorMs(Micros{9'000'500}, Micros{9'040'000}), 39);
}

TEST(SeekMeasurement, TargetsAreTheSameEveryRunAndLieWithinTheVideo)
{
    const Micros duration{30'000'000};
    const auto targets = SeekMeasurement::targets(duration);
    ASSERT_EQ(targets.size(), 20u);
    EXPECT_EQ(targets, SeekMeasurement::targets(duration));
    for (const Micros target : targets) {
        EXPECT_GE(target.count(), 0);
        EXPECT_LT(target, duration);
        EXPECT_EQ(target.count() % 1000, 0) << "whole milliseconds";
    }
    for (const Micros target : SeekMeasurement::targets(Micros{0}))
        EXPECT_EQ(target.count(), 0) << "no duration yet: the only millisecond there is";
}

TEST(FrameRateProbe, ReadsARatioOfTwoNumbers)
{
    const std::tuple<const char *, std::optional<double>> cases[] = {
        {"25/1\n", 25.0},
        {" 30000/1001 ", 30000.0 / 1001.0},
        {"25", std::nullopt},
        {"25/0", std::nullopt},
        {"a/b", std::nullopt},
        {"1/2/3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(FrameRateProbe::parse(QString::fromLatin1(text)), expected) << text;
}

} // namespace
