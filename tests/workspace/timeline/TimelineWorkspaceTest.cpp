#include "support/WorkspaceFixture.h"

#include <QTest>

namespace {

using TimelineWorkspace = WorkspaceFixture;

TEST_F(TimelineWorkspace, MatchLengthIsTheFurthestOfClockAndClosedClipsButAtLeastAMinute)
{
    EXPECT_DOUBLE_EQ(workspace->matchLength(), 60);
    pressAt("SHOT", seconds(100)); // closed, ends at 103
    EXPECT_DOUBLE_EQ(workspace->matchLength(), 103);
    pressAt("ATT", seconds(104)); // runs on with the clock: an open clip's end does not count
    clockAt(seconds(150));
    EXPECT_DOUBLE_EQ(workspace->matchLength(), 150);
}

TEST_F(TimelineWorkspace, TheRunningClockLeavingAFixedWindowReturnsToFollowMode)
{
    const TimelineView &view = workspace->timelineView();
    clockAt(seconds(10));
    workspace->setTimelineWindow(0, 60);
    // The ticker publishes the match time while the clock runs; waiting lets it tick.
    runClockFor(seconds(40));
    QTest::qWait(250);
    EXPECT_FALSE(view.following()) << "50 s is still inside 0 to 60";
    runClockFor(seconds(20));
    QTest::qWait(250);
    EXPECT_TRUE(view.following());

    workspace->toggleClock(); // stopped
    workspace->setTimelineWindow(0, 60);
    clockAt(seconds(500));
    EXPECT_FALSE(view.following()) << "only a running clock takes the window along";
}

// Dragging a clip takes the video to the dragged edge, and a following window would take the clip
// out from under the pointer: the first move of a drag keeps the window where it stood.
TEST_F(TimelineWorkspace, ADragKeepsAFollowingWindowWhereItStood)
{
    const TimelineView &view = workspace->timelineView();
    pressAt("SHOT", seconds(100)); // 95 s to 103 s
    clockAt(seconds(300));
    ASSERT_TRUE(view.following());
    const double start = view.effectiveStart(workspace->matchTimeSeconds());
    const TagEventPtr clip = event(0);
    workspace->trimClipLive(clip, seconds(90), seconds(103), false);
    EXPECT_FALSE(view.following());
    workspace->trimClipLive(clip, seconds(85), seconds(103), false);
    workspace->finishTrim();
    clockAt(seconds(400)); // the video, or a seek, moving the match time while stopped
    EXPECT_DOUBLE_EQ(view.effectiveStart(workspace->matchTimeSeconds()), start);
    EXPECT_EQ(clip->start, seconds(85));
}

} // namespace
