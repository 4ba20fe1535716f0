/*
 * Checks the arithmetic that turns wheel, overview bar and pointer input into a timeline window or
 * a clip edge. The wheel and overview functions return a wished change; for the overview, a
 * TimelineView then takes it over and ends with a span of 5 s to 4 hours and a start no earlier
 * than 0. buildFrame lays the clips of a MatchRegister out in pixels, one lane per tag button, and
 * hitTest finds the edge or body under an x position in such a lane.
 */
#include "workspace/timeline/TimelineNavigation.h"
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"
#include "workspace/timeline/TimelineFrame.h"
#include "workspace/timeline/TimelineView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Timeline;
using namespace std::chrono_literals;

TEST(TimelineWheel, PansZoomsOrLeavesTheEventToTheLaneList)
{
    struct Case
    {
        const char *what;
        WheelInput input;
        std::variant<Zoom, Pan, ScrollLanes> expected;
    };
    const Case cases[] = {
        {"sideways pans", {.right = 100}, Pan{10}},
        {"down pans when the lanes fit", {.down = 100}, Pan{10}},
        {"down scrolls the lanes when they do not fit",
         {.down = 100, .lanesCanScroll = true},
         ScrollLanes{}},
        {"shift pans even then", {.down = 100, .shift = true, .lanesCanScroll = true}, Pan{10}},
        {"up pans to earlier times", {.down = -50}, Pan{-5}},
        {"alt down zooms out about the pointer",
         {.down = 100, .zoomModifier = true, .pointerX = 300},
         Zoom{std::pow(1.0015, 100), 130}},
        {"alt up zooms in",
         {.down = -100, .zoomModifier = true},
         Zoom{std::pow(1.0015, -100), 100}},
        {"the anchor is held within the lanes",
         {.down = 10, .zoomModifier = true, .pointerX = 900},
         Zoom{std::pow(1.0015, 10), 160}},
    };
    for (const Case &c : cases) {
        // The window starts at 100 s and shows 60 s in 600 px, so 10 px are one second: a wheel
        // step of 100 pans 10 s, and a pointer at 300 anchors the zoom at 130 s.
        const WheelResult result = wheel(c.input, 100, 60, 600);
        // std::get throws on another alternative, so a wrong kind of result has to end the test
        // here.
        ASSERT_EQ(result.index(), c.expected.index()) << c.what;
        if (const auto *pan = std::get_if<Pan>(&result)) {
            EXPECT_NEAR(pan->seconds, std::get<Pan>(c.expected).seconds, 1e-9) << c.what;
        }
        if (const auto *zoom = std::get_if<Zoom>(&result)) {
            EXPECT_NEAR(zoom->factor, std::get<Zoom>(c.expected).factor, 1e-9) << c.what;
            EXPECT_NEAR(zoom->anchor, std::get<Zoom>(c.expected).anchor, 1e-9) << c.what;
        }
    }
    EXPECT_NEAR(std::pow(1.0015, 100), 1.16, 0.005);
}

TEST(TimelineOverview, ThumbMarkAndEmptyBar)
{
    // The track leaves out 6 px at either end of the bar, so 612 gives 600.
    const Overview ninetyMinutes = Overview::compute(612, 5400, 600, 60, 660);
    EXPECT_DOUBLE_EQ(ninetyMinutes.trackWidth, 600);
    EXPECT_DOUBLE_EQ(ninetyMinutes.thumbWidth, 28) << "60 s of 90 min would be under 7 px";
    EXPECT_NEAR(ninetyMinutes.thumbLeft, 600.0 / 5400 * 600, 1e-9);
    EXPECT_NEAR(ninetyMinutes.mark, 660.0 / 5400 * 600, 1e-9);

    const Overview pastTheEnd = Overview::compute(612, 100, 90, 60, 200);
    EXPECT_DOUBLE_EQ(pastTheEnd.total, 150) << "the window's end counts when it is later";
    EXPECT_DOUBLE_EQ(pastTheEnd.thumbLeft, 600 - pastTheEnd.thumbWidth);
    // 200 s on a track of 150 s would lie at 800 px; the mark is held one pixel inside the track's
    // end.
    EXPECT_DOUBLE_EQ(pastTheEnd.mark, 599);

    // A bar too narrow for a track, or a total of 0 to divide by, gives an empty overview.
    EXPECT_TRUE(Overview::compute(11, 100, 0, 60, 0).empty());
    EXPECT_TRUE(Overview::compute(612, 0, 0, 0, 0).empty());
}

TEST(TimelineOverview, InteractionsEndInAWindowWithinTheLimits)
{
    const Overview o = Overview::compute(612, 5400, 1000, 600, 0); // 9 s per pixel
    TimelineView view;
    auto apply = [&view](WindowChange change) {
        // setWindow replaces both start and span and leaves follow mode, so start() holds a value
        // and no check depends on the one before it.
        view.setWindow(change.start, change.span);
        return std::pair{*view.start(), view.span()};
    };
    EXPECT_EQ(apply(dragLeftHandle(o, 1000, 600, 50)), (std::pair{1450.0, 150.0}))
        << "50 px right: 450 s less, the right end stays at 1600";
    // 500 px are 4500 s, far beyond the window's end at 1600, so the start stops at 1600 - 5.
    EXPECT_EQ(apply(dragLeftHandle(o, 1000, 600, 500)), (std::pair{1595.0, 5.0}));
    EXPECT_EQ(apply(dragRightHandle(o, 1000, 600, 10)), (std::pair{1000.0, 690.0}));
    EXPECT_EQ(apply(dragRightHandle(o, 1000, 600, 5000)), (std::pair{1000.0, 14400.0}));
    EXPECT_EQ(apply(dragThumb(o, 1000, 600, -20)), (std::pair{820.0, 600.0}));
    EXPECT_EQ(apply(clickOverview(o, 6 + 300, 600)), (std::pair{2400.0, 600.0}))
        << "centred on the clicked time";
    EXPECT_EQ(apply(clickOverview(o, 0, 600)), (std::pair{0.0, 600.0}));
    EXPECT_EQ(apply(wholeMatch(3)), (std::pair{0.0, 5.0}));
    EXPECT_EQ(apply(wholeMatch(5400)), (std::pair{0.0, 5400.0}));
}

TEST(TimelineFrame, LanesHoldTheClipsThatOverlapTheWindow)
{
    const Board board = defaultBoard();
    MatchRegister reg(board);
    reg.press("SHOT", 10s);  // 5..13
    reg.press("SHOT", 100s); // 95..103, outside
    reg.press("ATT", 20s);   // open from 20
    const Frame frame = buildFrame(board, reg, {0, 60, 600}, 30s);
    ASSERT_EQ(frame.lanes.size(), 4u) << "one lane per TAG button";
    const Lane &shots = frame.lanes[static_cast<std::size_t>(frame.laneOf("SHOT"))];
    // The count includes the clip outside the window, which gets no box in the lane.
    EXPECT_EQ(shots.clipCount, 2);
    ASSERT_EQ(shots.clips.size(), 1u);
    EXPECT_DOUBLE_EQ(shots.clips[0].x, 50);
    EXPECT_DOUBLE_EQ(shots.clips[0].width, 80);
    const Lane &attack = frame.lanes[static_cast<std::size_t>(frame.laneOf("ATT"))];
    EXPECT_TRUE(attack.running);
    ASSERT_EQ(attack.clips.size(), 1u);
    EXPECT_EQ(attack.clips[0].end, 30s) << "an open clip ends at the match time";

    // The clip covers 50 to 130 px. With the handles of hitZones, 8 px inside an edge and 4 px
    // outside it, the start reaches from 46 to 58 and the end from 122 to 134.
    const auto start = hitTest(shots, 51);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->edge, ClipEdge::start);
    EXPECT_EQ(hitTest(shots, 90)->edge, ClipEdge::body);
    EXPECT_EQ(hitTest(shots, 127)->edge, ClipEdge::end);
    EXPECT_FALSE(hitTest(shots, 200));
    EXPECT_EQ(hitTest(attack, 250)->edge, ClipEdge::body);
    EXPECT_EQ(hitTest(attack, 197)->edge, ClipEdge::start)
        << "an open clip can have its start trimmed";
    EXPECT_EQ(hitTest(attack, 299)->edge, ClipEdge::body) << "an open clip has no end handle";
}

} // namespace
