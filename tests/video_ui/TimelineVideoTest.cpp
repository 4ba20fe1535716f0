// The timeline moves the video: a click on empty lane space seeks there, a click on a clip seeks
// to its start, and dragging an edge takes the video to the dragged edge.
#include "app/AppContext.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"
#include "workspace/timeline/TimelineGeometry.h"
#include "workspace/ui/timeline/TimelineCanvas.h"
#include "workspace/ui/timeline/TimelinePane.h"

#include <QCoroTask>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class TimelineVideo : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoro::waitFor(workspace.reopenLastMatch());
        const QString video
            = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"));
        QCoro::waitFor(workspace.loadVideo(video)); // headless: no picture needed here
        ASSERT_TRUE(workspace.hasVideo());
        QCoro::waitFor(workspace.markKickOff()); // at 0, no tags: no question
        pane.resize(810, 200);                   // 600 px of lanes
        pane.show();
        // The lanes' pixels mean seconds only once the pane is laid out at its final size.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
        workspace.setTimelineWindow(0, 30); // 20 px per second
        QApplication::processEvents();
    }
    void TearDown() override { workspace.close(); }

    static QPointF at(double seconds, int lane)
    {
        return {Timeline::kLabelWidth + seconds * 20,
                Timeline::kRulerHeight + lane * Timeline::kLaneHeight + 11};
    }
    // Seeks finish asynchronously; the position is set when libmpv has answered, which on a
    // loaded two-core machine can take well over a second.
    Micros positionOnceSettled(Micros expected)
    {
        (void)QTest::qWaitFor([&] { return workspace.videoSession()->position() == expected; },
                              5000);
        return workspace.videoSession()->position();
    }

    TempAppFolder folder;
    AppContext context{folder.folder()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    TimelinePane pane{workspace, context.settings()};
};

TEST_F(TimelineVideo, ClickingEmptyLaneSpaceSeeksThere)
{
    QTest::mouseClick(pane.canvas(), Qt::LeftButton, {}, at(12.5, 1).toPoint());
    EXPECT_EQ(positionOnceSettled(12500ms), 12500ms);
    EXPECT_EQ(workspace.matchTime(), 12500ms);
}

TEST_F(TimelineVideo, ClipClicksAndEdgeDragsTakeTheVideoAlong)
{
    QCoro::waitFor(workspace.seekToMatchTime(12500ms));
    workspace.pressButton(QStringLiteral("SHOT")); // 7.5 s to 15.5 s
    ASSERT_EQ(workspace.matchRegister().events().size(), 1u);
    const TagEventPtr clip = workspace.matchRegister().events().front();
    QApplication::processEvents();

    // At 25 fps 7.5 s falls between frames: the video shows the first frame at or after it.
    QTest::mouseClick(pane.canvas(), Qt::LeftButton, {}, at(11, 0).toPoint());
    EXPECT_EQ(positionOnceSettled(7520ms), 7520ms) << "the clip's start";

    // The end follows the playhead, which stands on the frame shown for 18.5 s.
    dragMouse(pane.canvas(), at(15.4, 0), at(18.4, 0), 1);
    EXPECT_EQ(positionOnceSettled(18520ms), 18520ms) << "the dragged end";
    EXPECT_EQ(clip->end, 18520ms) << "stored as the frame on screen";
}

} // namespace

TEST(TimelineVideoRunningClip, TrimmingARunningClipsStartLeavesThePlayheadAndItsEnd)
{
    TempAppFolder folder;
    AppContext context{folder.folder()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    QCoro::waitFor(workspace.reopenLastMatch());
    QCoro::waitFor(workspace.loadVideo(
        QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"))));
    ASSERT_TRUE(workspace.hasVideo());
    TimelinePane pane{workspace, context.settings()};
    pane.resize(810, 200);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    workspace.setTimelineWindow(0, 30); // 20 px per second
    QCoro::waitFor(workspace.seekToMatchTime(10s));
    workspace.pressButton(QStringLiteral("ATT")); // a running clip from 10 s
    QCoro::waitFor(workspace.seekToMatchTime(20s));
    const TagEventPtr clip = workspace.matchRegister().events().front();
    ASSERT_TRUE(clip->open);
    QApplication::processEvents();

    const auto at = [](double seconds) {
        return QPointF(Timeline::kLabelWidth + seconds * 20,
                       Timeline::kRulerHeight + Timeline::kLaneHeight + 11);
    };
    dragMouse(pane.canvas(), at(10), at(6), 1);
    QTest::qWait(300); // time for a seek, had the drag asked for one
    EXPECT_EQ(clip->start, 6s);
    EXPECT_TRUE(clip->open);
    EXPECT_EQ(workspace.matchTime(), 20s) << "the playhead is the running clip's end";
    workspace.pressButton(QStringLiteral("ATT"));
    EXPECT_FALSE(clip->open);
    EXPECT_EQ(clip->end, 20s);
    workspace.close();
}
