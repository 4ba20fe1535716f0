/*
 * Checks the arithmetic and wording of two pages, one that keeps two cameras in step and one that
 * times exported clips. Positions, offsets and finished cuts are made up here and passed straight
 * to the functions, so nothing is played or encoded. The verdict tests compare the state and the
 * full English message, so a change of wording or rounding fails them as surely as a change of
 * limit.
 */
#include "techtest/ClipExportCheck.h"
#include "techtest/TwoCameraCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

Micros ms(long long value)
{
    return Micros{value * 1000};
}

TEST(TwoCameraCheck, TheTickCorrectsBOnlyPastEightyMilliseconds)
{
    struct Case
    {
        Micros a;
        int offsetA;
        Micros b;
        int offsetB;
        int drift;
        std::optional<Micros> correctB;
    };
    // B belongs at A's position less A's offset plus B's offset, and the drift is that place less
    // where B is. In the last row B belongs at 500 - 1000 = -500 ms and stands at 900, so the
    // drift is -1400, while the correction is held at 0. The row with 10,080,900 microseconds has
    // 80.9 ms of drift, which is cut to 80 and so stays within the limit.
    const Case cases[] = {
        {ms(0), 0, ms(0), 2000, 2000, ms(2000)},
        {ms(10'080), 0, ms(10'000), 0, 80, std::nullopt},
        {ms(10'081), 0, ms(10'000), 0, 81, ms(10'081)},
        {ms(10'000), 0, ms(10'081), 0, -81, ms(10'000)},
        {Micros{10'080'900}, 0, ms(10'000), 0, 80, std::nullopt},
        {ms(500), 0, ms(900), -1000, -1400, ms(0)},
    };
    for (const auto &[a, offsetA, b, offsetB, drift, correctB] : cases) {
        const TwoCameraCheck::Tick t = TwoCameraCheck::tick(a, offsetA, b, offsetB);
        EXPECT_EQ(t.driftMs, drift);
        EXPECT_EQ(t.correctB, correctB) << drift;
    }
}

TEST(TwoCameraCheck, OffsetsAndMatchTimes)
{
    EXPECT_EQ(TwoCameraCheck::offsetFromText("-1000"), -1000);
    EXPECT_EQ(TwoCameraCheck::offsetFromText(" 2000 "), 2000);
    // Text that is not wholly a number gives 0, not the 2 it begins with.
    EXPECT_EQ(TwoCameraCheck::offsetFromText("2s"), 0);
    // File time is match time plus the offset: 300,000 - 1000 = 299,000 ms.
    EXPECT_EQ(TwoCameraCheck::fileTime(ms(300'000), -1000), ms(299'000)) << "Match 05:00";
    EXPECT_EQ(TwoCameraCheck::fileTime(ms(0), -1000), ms(0)) << "never before the file";
    // Match time is the inverse, 500 - 1500 = -1000 ms. It is not held at zero, so the text needs
    // a sign.
    EXPECT_EQ(TwoCameraCheck::signedTimeText(TwoCameraCheck::matchTime(ms(500), 1500)),
              "-00:01.000");
}

TEST(TwoCameraCheck, Verdicts)
{
    // The second flag is false in both the second and the last row. With no figures the page asks
    // for play; with 40 ms and 2 corrections measured, the verdict stands even so.
    const std::tuple<TwoCameraCheck::VerdictInput, VerdictState, const char *> cases[] = {
        {{false, true, 10, 1},
         VerdictState::unknown,
         "Load two files, give them different offsets, then play."},
        {{true, false, 0, 0}, VerdictState::unknown, "Press Play both to start the master clock."},
        {{true, true, 2000, 1},
         VerdictState::fail,
         "Peak drift 2000ms is too loose for tagging. Either the correction interval needs "
         "tightening or decoding two streams is starving a core."},
        {{true, false, 40, 2},
         VerdictState::pass,
         "Peak drift 40ms with 2 corrections. Two libmpv instances hold sync off one master "
         "clock. Multi-camera and fake capture both work on this model."},
    };
    for (const auto &[input, state, message] : cases) {
        const Verdict v = TwoCameraCheck::verdict(input);
        EXPECT_EQ(v.state, state);
        EXPECT_EQ(v.message(Language::en), QString::fromUtf8(message));
    }
}

// Builds a finished cut that took 5.12 s to encode. Passing no CRF makes it a stream copy for the
// verdict.
CutResult cut(bool ok,
              double megabytes,
              Micros length,
              const char *mode = "x264 crf 21 / veryfast",
              std::optional<int> crf = 21)
{
    CutResult result;
    result.crf = crf;
    result.ok = ok;
    result.bytes = static_cast<qint64>(megabytes * 1'048'576);
    result.length = length;
    result.elapsed = 5120ms;
    result.modeLabel = QString::fromLatin1(mode);
    return result;
}

TEST(ClipExportCheck, FiguresNamesAndTheLogLine)
{
    // 10 MB in 20 s is 30 MB in a minute, and 5.12 s of work for 20 s of video is a factor of
    // 0.256.
    const auto f = ClipExportCheck::figures(cut(true, 10.0, 20s));
    EXPECT_DOUBLE_EQ(f.mbPerMinute, 30.0);
    EXPECT_DOUBLE_EQ(f.realTimeFactor, 0.256);
    const auto empty = ClipExportCheck::figures(cut(true, 1.0, 0s));
    EXPECT_EQ(empty.mbPerMinute, 0.0) << "no division by zero";
    EXPECT_EQ(empty.realTimeFactor, 0.0);
    EXPECT_EQ(ClipExportCheck::fileName(600, 20, 21, "veryfast", false),
              "crf21_veryfast_600s_20s.mp4");
    // A stream copy has no encoder settings, so the CRF and preset passed in are left out of its
    // name.
    EXPECT_EQ(ClipExportCheck::fileName(600, 20, 21, "veryfast", true), "copy_600s_20s.mp4");
    // 10.42 MB in 20 s is 31.26 MB a minute, shown as 31.3.
    EXPECT_EQ(ClipExportCheck::logLine(cut(true, 10.42, 20s), "crf21_veryfast_600s_20s.mp4"),
              "OK  crf21_veryfast_600s_20s.mp4  10.42MB  31.3MB/min  5120ms  rtf 0.26");
    EXPECT_TRUE(ClipExportCheck::logLine(cut(false, 0, 20s), "x.mp4").startsWith("FAILED  x.mp4"));
}

TEST(ClipExportCheck, TheVerdictJudgesTheNewestExactCut)
{
    // The newest cut stands first in the list. The verdict passes over stream copies and failed
    // cuts: in the fourth row it goes on to the 14 MB cut, and 14 x 3 = 42 MB a minute is too
    // much. In the last row the newer 10 MB cut decides, although the older one would fail.
    const std::tuple<std::vector<CutResult>, bool, VerdictState, const char *> cases[] = {
        {{},
         false,
         VerdictState::unknown,
         "ffmpeg was not found on PATH. Install it or set an explicit path."},
        {{}, true, VerdictState::unknown, "Pick a match file and export a clip."},
        {{cut(true, 30.0, 20s, "stream copy", std::nullopt)},
         true,
         VerdictState::unknown,
         "Pick a match file and export a clip."},
        {{cut(false, 0, 20s), cut(true, 14.0, 20s)},
         true,
         VerdictState::fail,
         "42.0MB/min is too fat. Raise CRF (higher number = smaller) or check that the source is "
         "not being upscaled."},
        {{cut(true, 10.0, 20s, "x264 crf 24 / veryfast", 24), cut(true, 14.0, 20s)},
         true,
         VerdictState::pass,
         "CRF 24 gives 30.0MB per minute of footage, so a 20s clip is 10.0MB. Encoded at 0.26x "
         "real time. We control the size/quality curve."},
    };
    for (const auto &[results, found, state, message] : cases) {
        // The field may read anything by now: the message names the CRF the cut was made at.
        const Verdict v = ClipExportCheck::verdict(results, found);
        EXPECT_EQ(v.state, state) << message;
        EXPECT_EQ(v.message(Language::en), QString::fromUtf8(message));
    }
}

TEST(ClipExportCheck, ACutThatCannotMeasureIsRefusedWithTheReason)
{
    using namespace std::chrono_literals;
    EXPECT_FALSE(ClipExportCheck::refusal(600s, 20s, 3600s));
    EXPECT_FALSE(ClipExportCheck::refusal(600s, 20s, std::nullopt)) << "length unknown";
    // The cut would end at 600 + 20 = 620 s, which is the 10:20 in the message, and the video is
    // only 120 s long.
    EXPECT_EQ(ClipExportCheck::refusal(600s, 20s, 120s)->operator()(Language::en),
              "The video ends at 2:00, before this cut does (10:20): the cut would be short and "
              "its size per minute wrong. Start earlier.");
    // This cut lies within the video, so its zero length alone is the reason for the refusal.
    EXPECT_EQ(ClipExportCheck::refusal(10s, 0s, 120s)->operator()(Language::en),
              "A cut of no length measures nothing. Give it a length in seconds.");
}

} // namespace
