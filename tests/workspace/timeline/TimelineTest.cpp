/*
 * Checks the timeline's window, ruler, hit zones and clip drags, mostly on lanes 600 px wide that
 * show 60 s, which makes 10 px one second. A TimelineView either follows, with a start worked out
 * from the match time it is given, or stands at a stored start; panning, setting a window or
 * zooming about an anchor fixes it, and follow() releases it. TimelineRoom makes such moves
 * through a CommitBatch, which announces them. ClipDrag adds up pointer movement and gives clip
 * times or a target lane from the sum.
 */
#include "workspace/timeline/TimelineGeometry.h"
#include "workspace/timeline/TimelineRoom.h"
#include "workspace/timeline/TimelineView.h"

#include <gtest/gtest.h>

namespace {

using namespace Timeline;
using namespace std::chrono_literals;

// Rounding to whole microseconds lets values such as 17.7 be compared exactly; cutting could lose
// one where the product with 1e6 lands just under the whole number.
Micros seconds(double s)
{
    return Micros{static_cast<std::int64_t>(std::llround(s * 1e6))};
}

TEST(TimelineView, FollowModePutsThePlayheadAtThreeQuartersOnceTheMatchIsLongEnough)
{
    TimelineView view;
    EXPECT_TRUE(view.following());
    // Three quarters of 60 s is 45, so the start is 100 - 45. At 20 s that would be -25, and the
    // start is held at 0.
    EXPECT_DOUBLE_EQ(view.effectiveStart(100), 55);
    const Window window{view.effectiveStart(100), view.span(), 600};
    EXPECT_DOUBLE_EQ(window.end(), 115);
    EXPECT_DOUBLE_EQ(window.x(100), 450); // three quarters of 600
    EXPECT_DOUBLE_EQ(view.effectiveStart(20), 0);
}

TEST(TimelineView, ZoomStaysWithinFiveSecondsAndFourHours)
{
    TimelineView view;
    for (double expected : {40.0, 26.666666666666668, 17.77777777777778}) {
        view.zoomBy(2.0 / 3.0, 0);
        EXPECT_NEAR(view.span(), expected, 1e-9);
    }
    EXPECT_TRUE(view.following()) << "zooming without an anchor in follow mode keeps following";
    view.setWindow(0, 10000);
    // 10000 * 1.5 is 15000, cut to four hours; the next zoom finds the span at its limit and
    // returns false.
    view.zoomBy(1.5, 0);
    EXPECT_DOUBLE_EQ(view.span(), 14400);
    EXPECT_FALSE(view.zoomBy(1.5, 0)) << "a zoom that changes nothing says so";
    view.setWindow(0, 6);
    view.zoomBy(0.5, 0);
    EXPECT_DOUBLE_EQ(view.span(), 5);
}

TEST(TimelineRoom, EachZoomOrPanIsOneCommitThatNamesTheTimelineOnlyWhenItMoved)
{
    std::vector<Changes> announced;
    CommitBatch commits([&announced](Changes changes) { announced.push_back(changes); });
    TimelineRoom room(commits);
    // The moves run in this order on one room, and each has to change the window that the one
    // before left: the seek to 3000 moves it because the fit ended at 2400.
    const std::pair<const char *, std::function<void()>> moves[] = {
        {"zoom in",
         [&] {
             room.zoomIn(30);
         }},
        {"zoom about the pointer",
         [&] {
             room.zoomBy(0.5, 30, 12.0);
         }},
        {"pan",
         [&] {
             room.panBy(4, 30);
         }},
        {"window",
         [&] {
             room.setWindow(100, 60);
         }},
        {"fit",
         [&] {
             room.zoomFit(2400);
         }},
        {"a seek outside the window",
         [&] {
             room.ensureVisible(3000);
         }},
    };
    for (const auto &[what, move] : moves) {
        announced.clear();
        move();
        ASSERT_EQ(announced.size(), 1u) << what << ": one announcement";
        EXPECT_TRUE(announced[0] & Change::timeline) << what;
    }
    announced.clear();
    room.setWindow(100, 60);
    room.setWindow(100, 60);
    EXPECT_EQ(announced.size(), 1u) << "the same window again announces nothing";
    // Inside a larger commit the moves merge into its one announcement.
    announced.clear();
    // The outer run brings Change::clips and the moves inside it bring Change::timeline; both
    // flags arrive in the same announcement.
    commits.run(Change::clips, [&] {
        room.panBy(10, 0);
        room.zoomOut(0);
    });
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced[0] & Change::timeline);
    EXPECT_TRUE(announced[0] & Change::clips);
}

TEST(TimelineView, ZoomAboutAnAnchorKeepsThatTimeInPlace)
{
    struct Case
    {
        const char *what;
        std::optional<double> start;
        double factor;
        double centre;
        std::optional<double> anchor;
        double expectedStart;
    };
    // Following at 100 starts at 55, and (70 - 55) * 2 puts 30 s before the anchor, so the start
    // is 40. In the last case (10 - 2) * 2 is 16, more than the 10 s there are.
    const Case cases[] = {
        // (30 - 20) * 90 / 60 = 15 before the anchor
        {"fixed window, anchor", 20.0, 1.5, 100, 30.0, 15},
        {"fixed window, no anchor: about the centre", 20.0, 0.5, 50, std::nullopt, 35},
        {"follow mode with an anchor fixes the window", std::nullopt, 2, 100, 70.0, 40},
        {"never before 0", 2.0, 2, 100, 10.0, 0},
    };
    for (const Case &c : cases) {
        TimelineView view;
        if (c.start)
            view.setWindow(*c.start, 60);
        const Window before{view.effectiveStart(c.centre), view.span(), 600};
        view.zoomBy(c.factor, c.centre, c.anchor);
        ASSERT_TRUE(view.start()) << c.what;
        EXPECT_NEAR(*view.start(), c.expectedStart, 1e-9) << c.what;
        // Holding the start at 0 shifts the anchor on screen, so its place is compared only where
        // the start was not held.
        if (c.expectedStart > 0) {
            const double f = c.anchor ? *c.anchor : c.centre;
            const Window after{*view.start(), view.span(), 600};
            EXPECT_NEAR(after.x(f), before.x(f), 1e-9) << c.what;
        }
    }
}

TEST(TimelineView, PanEnsureVisibleAndFollow)
{
    TimelineView view;
    view.panBy(-10, 100); // from follow mode at 55
    EXPECT_EQ(view.start(), 45.0);
    view.panBy(-100, 100);
    EXPECT_EQ(view.start(), 0.0);
    view.setWindow(-5, 3);
    EXPECT_EQ(view.start(), 0.0);
    EXPECT_DOUBLE_EQ(view.span(), 5);

    view.setWindow(100, 60);
    view.ensureVisible(130);
    EXPECT_EQ(view.start(), 100.0) << "inside: nothing moves";
    view.ensureVisible(400);
    EXPECT_EQ(view.start(), 385.0) << "a quarter span before the time";
    view.ensureVisible(5);
    EXPECT_EQ(view.start(), 0.0);
    view.follow();
    EXPECT_TRUE(view.following());
    view.ensureVisible(10000);
    EXPECT_TRUE(view.following()) << "follow mode holds every time";
}

TEST(TimelineRuler, MajorStepIsTheFirstAtLeast70PixelsLong)
{
    // Where no step reaches 70 px, 7200 is used although it is only 30 px long.
    const std::tuple<double, double, double> cases[] = {
        // lane width, span, major step
        {600, 60, 10}, // 10 px per second: 5 s would be 50 px
        {600, 5, 1},
        {1400, 5400, 300},  // 300 s is 78 px
        {600, 14400, 1800}, // 1800 s is 75 px
        {60, 14400, 7200},  // none of the steps is 70 px long
    };
    for (const auto &[width, span, major] : cases) {
        const RulerStep step = rulerStep({0, span, width});
        EXPECT_DOUBLE_EQ(step.major, major) << width << " px, " << span << " s";
        EXPECT_DOUBLE_EQ(step.minor, major / 5);
    }
}

TEST(TimelineRuler, TicksRunFromTheWindowStartToItsEnd)
{
    // The major step is 10 s and the minor 2, and ticks lie on multiples of 2 counted from time 0,
    // not from the window's start. From 56 to 114 that makes 30.
    const auto list = ticks({55, 60, 600});
    ASSERT_FALSE(list.empty());
    EXPECT_DOUBLE_EQ(list.front().time, 56) << "the one at 54 lies left of the lanes";
    EXPECT_FALSE(list.front().major);
    EXPECT_DOUBLE_EQ(list.back().time, 114);
    std::vector<double> majors;
    for (const Tick &tick : list) {
        if (tick.major)
            majors.push_back(tick.time);
    }
    EXPECT_EQ(majors, (std::vector<double>{60, 70, 80, 90, 100, 110}));
    EXPECT_EQ(list.size(), 30u);
    EXPECT_TRUE(ticks({0, 60, 0}).empty());
}

TEST(TimelineHitZones, HandlesLieOverTheBodyAndOpenClipsHaveNoEndHandle)
{
    // A handle reaches 4 px outside the clip and 8 px inside, but no further in than half the
    // clip's width. From 100 to 140 the body keeps 108 to 132; a clip 3 px wide gives each handle
    // 1.5 and leaves no body. Handles come before the body in the list.
    const auto closed = hitZones(100, 40, false);
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_EQ(closed[0].edge, ClipEdge::start);
    EXPECT_DOUBLE_EQ(closed[0].left, 96);
    EXPECT_DOUBLE_EQ(closed[0].width, 12);
    EXPECT_EQ(closed[1].edge, ClipEdge::end);
    EXPECT_DOUBLE_EQ(closed[1].left, 132);
    EXPECT_EQ(closed[2].edge, ClipEdge::body);
    EXPECT_DOUBLE_EQ(closed[2].left, 108);
    EXPECT_DOUBLE_EQ(closed[2].width, 24);

    const auto narrow = hitZones(100, 3, false); // h = 1.5: no room for a body
    ASSERT_EQ(narrow.size(), 2u);
    const auto open = hitZones(100, 40, true);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[1].edge, ClipEdge::body);
    EXPECT_DOUBLE_EQ(open[1].width, 32);
}

TEST(ClipDrag, EdgesStopAtTheMinimumLengthAndTheBodyAtZero)
{
    const Window window{0, 60, 600}; // 10 px per second
    struct Case
    {
        const char *what;
        ClipEdge edge;
        double start, end, dx;
        double expectedStart, expectedEnd;
    };
    // A clip keeps at least 0.3 s. A body drag shifts both ends by one offset, and it is the
    // offset that is held: 0.4 - 2 would be -1.6, so the clip moves by -0.4 and stays 8 s long.
    const Case cases[] = {
        {"end handle far left", ClipEdge::end, 10, 18, -1000, 10, 10.3},
        {"start handle beyond the end", ClipEdge::start, 10, 18, 1000, 17.7, 18},
        {"start handle before 0", ClipEdge::start, 1, 18, -50, 0, 18},
        {"body left past 0 keeps the length", ClipEdge::body, 0.4, 8.4, -20, 0, 8},
        {"offset rounds to 0.1 s", ClipEdge::body, 10, 18, 7.4, 10.7, 18.7},
        {"end handle right", ClipEdge::end, 10, 18, 25, 10, 20.5},
    };
    for (const Case &c : cases) {
        ClipDrag drag(c.edge, seconds(c.start), seconds(c.end), false, 0);
        drag.move(c.dx, 0);
        const auto times = drag.times(window, 0s);
        ASSERT_TRUE(times) << c.what;
        EXPECT_EQ(times->start, seconds(c.expectedStart)) << c.what;
        EXPECT_EQ(times->end, seconds(c.expectedEnd)) << c.what;
    }
}

TEST(ClipDrag, AnOpenClipEndsAtTheCurrentMatchTime)
{
    // The end of 12 s passed in does not count for an open clip: the match time of 30 s does, and
    // 0.3 before it is 29.7.
    ClipDrag drag(ClipEdge::start, 10s, 12s, true, 0);
    drag.move(1000, 0);
    const auto times = drag.times({0, 60, 600}, 30s);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->start, seconds(29.7));
    EXPECT_EQ(times->end, 30s);
}

TEST(ClipDrag, BodyDecidesItsAxisOnceAndKeepsIt)
{
    const Window window{0, 60, 600};
    ClipDrag drag(ClipEdge::body, 10s, 18s, false, 1);
    drag.move(4, 5);
    EXPECT_EQ(drag.axis(), ClipDrag::Axis::undecided);
    // No times are given until the drag is known to be horizontal, so a body on its way to another
    // lane keeps its times.
    EXPECT_FALSE(drag.times(window, 0s));
    drag.move(0, 3);
    EXPECT_EQ(drag.axis(), ClipDrag::Axis::vertical) << "8 down against 4 across";
    drag.move(300, 0);
    EXPECT_EQ(drag.axis(), ClipDrag::Axis::vertical);
    EXPECT_FALSE(drag.times(window, 0s)) << "horizontal movement after that is ignored";
}

TEST(ClipDrag, TargetLaneRoundsToWholeLanesWithinTheBoard)
{
    // With lanes 22 px high, the movement is rounded to whole lanes, added to the origin and held
    // within the board: 44 / 22 from lane 1 gives 3, held at 2.
    const std::tuple<int, double, int, int> cases[] = {
        // origin, vertical movement, lanes, target
        {1, 44, 3, 2},  // two lanes down from the second of three: the third
        {1, 10, 3, 1},  // less than half a lane
        {1, 12, 3, 2},  // more than half
        {0, -80, 3, 0}, // above the first lane
        {2, 500, 3, 2}, // below the last
    };
    for (const auto &[origin, dy, lanes, target] : cases) {
        ClipDrag drag(ClipEdge::body, 10s, 18s, false, origin);
        drag.move(0, dy);
        EXPECT_EQ(drag.targetLane(lanes), target) << origin << " " << dy;
    }
}

} // namespace
