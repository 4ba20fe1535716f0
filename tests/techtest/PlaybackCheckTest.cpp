/*
 * Checks how a list of seek samples becomes figures and then a verdict, and how playback rates,
 * times and the status line are worked out. The samples are made up here, so no video is loaded.
 * Verdict messages are compared whole, which ties the rounding of the figures to the text the user
 * reads.
 */
#include "techtest/PlaybackCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace PlaybackCheck;

std::vector<SeekSample> samples(int landingErrorMs, int latencyMs)
{
    // Twenty equal samples make the median and the p95 the same number, so a case can set either
    // figure exactly. The sample holds latency first, the reverse of this function's parameters.
    return std::vector<SeekSample>(20, SeekSample{latencyMs, landingErrorMs});
}

TEST(PlaybackCheck, TheVerdictWeighsLandingAgainstTwoFramesAndLatencyAgainst400Ms)
{
    struct Case
    {
        std::vector<SeekSample> samples;
        double fps;
        VerdictState state;
        const char *message;
    };
    // Both limits are inclusive. At 25 fps a frame is 40 ms, so a landing error of 80 passes and
    // 81 fails; a latency of 400 passes and 401 fails. At 29.97 fps a frame is about 33.4 ms,
    // shown as 33, and 66 is still within two frames.
    const Case cases[] = {
        {{}, 25.0, VerdictState::unknown, "Load a real match file, then run the benchmark."},
        {samples(80, 120),
         25.0,
         VerdictState::pass,
         "Seeks land within 80ms (one frame is 40ms) and p95 latency is 120ms. Frame-accurate "
         "seeking works. Click-a-stat-to-jump is viable."},
        {samples(81, 120),
         25.0,
         VerdictState::fail,
         "Median landing error is 81ms against a 40ms frame. libmpv is snapping to keyframes, so "
         "hr-seek is not taking effect. Investigate before committing to this stack."},
        {samples(10, 401),
         25.0,
         VerdictState::fail,
         "Seeks are exact but slow: p95 is 401ms. Usable for review, too sluggish for live "
         "tagging. Try a smaller GOP source or check hardware decoding."},
        {samples(66, 400),
         29.97,
         VerdictState::pass,
         "Seeks land within 66ms (one frame is 33ms) and p95 latency is 400ms. Frame-accurate "
         "seeking works. Click-a-stat-to-jump is viable."},
    };
    for (const auto &[list, fps, state, message] : cases) {
        const Verdict v = verdict(list, fps);
        EXPECT_EQ(v.state, state) << message;
        EXPECT_EQ(v.message(Language::en), QString::fromUtf8(message));
    }
    EXPECT_EQ(verdict(samples(10, 401), 25.0).message(Language::id),
              "Seek presisi tapi lambat: p95 401ms. Cukup untuk review, terlalu lambat untuk "
              "tagging langsung. Coba sumber dengan GOP lebih kecil atau periksa decoding "
              "hardware.");
}

TEST(PlaybackCheck, FiguresTakeMediansAndTheP95OfTheSamples)
{
    std::vector<SeekSample> list;
    // Latencies rise from 10 to 200 while landing errors fall from 20 to 1, so the two have to be
    // sorted separately. Index 10 of 20 gives 110 and 11, and index 19 gives the p95 of 200.
    for (int i = 1; i <= 20; ++i)
        list.push_back({i * 10, 21 - i});
    const Figures f = figures(list, 25.0);
    EXPECT_EQ(f.latencyP50, 110);
    EXPECT_EQ(f.latencyP95, 200);
    EXPECT_EQ(f.landingErrorP50, 11);
    EXPECT_EQ(f.frameMs, 40);
    EXPECT_EQ(frameMs(29.97), 33);
}

TEST(PlaybackCheck, TheFasterKeyClimbsItsLadder)
{
    double rate = 1.0; // after K
    std::vector<double> climbed;
    for (int i = 0; i < 4; ++i)
        climbed.push_back(rate = fasterRate(rate));
    EXPECT_EQ(climbed, (std::vector<double>{2, 4, 8, 8}));
    // From reverse play the key goes to normal speed forwards, not to a slower reverse.
    EXPECT_EQ(fasterRate(-2.0), 1.0) << "after J";
}

TEST(PlaybackCheck, TimesAndTheStatusLine)
{
    EXPECT_EQ(timeText(Micros{307'250'000}), "05:07.250");
    EXPECT_EQ(timeText(Micros{3'723'004'000}), "1:02:03.004");
    EXPECT_EQ(timeText(Micros{0}), "00:00.000");
    // The rate is shown with one decimal and the frame rate with two, and a negative rate keeps
    // its sign.
    EXPECT_EQ(statusLine(Micros{1'500'000}, Micros{30'000'000}, -2.0, 29.97),
              "00:01.500 / 00:30.000   rate -2.0x   29.97fps");
    EXPECT_EQ(statusLine(Micros{0}, Micros{0}, 4.0, 25.0),
              "00:00.000 / 00:00.000   rate 4.0x   25.00fps");
}

} // namespace
