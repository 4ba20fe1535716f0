// The real timeline widget under real mouse events: trims, moves and retags change the register
// and leave one undo record per drag.
#include "app/Settings.h"
#include "core/MatchRegister.h"
#include "support/UiHelpers.h"
#include "support/WorkspaceFixture.h"
#include "video/VideoGaps.h"
#include "workspace/timeline/TimelineGeometry.h"
#include "workspace/ui/timeline/TimelineCanvas.h"
#include "workspace/ui/timeline/TimelinePane.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {

// A pane 810 wide: 600 px of lanes showing 0 to 60 s, 10 px per second.
class TimelineWidget : public WorkspaceFixture
{
protected:
    // The base fixture has to come first, because it makes the workspace that the presses and the
    // pane work on. The pane is shown and its events processed before the window is set, so a test
    // starts from a laid-out canvas showing 0 to 60 s.
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        // The hint, span and tooltip texts are compared in English.
        settings.chooseLocale(Language::en);
        pressAt("SHOT", seconds(10)); // 5 s to 13 s, lane 0
        pressAt("SHOT", seconds(40)); // 35 s to 43 s
        pane = std::make_unique<TimelinePane>(*workspace, settings);
        pane->resize(810, 260);
        pane->show();
        QApplication::processEvents();
        workspace->setTimelineWindow(0, 60);
        canvas = pane->canvas();
        // Everything at() computes rests on this width: 600 px of lanes for 60 s.
        ASSERT_EQ(canvas->width(), 810);
    }
    void TearDown() override
    {
        // The pane was built on the workspace, so it goes while the workspace is still there.
        pane.reset();
        WorkspaceFixture::TearDown();
    }

    // Canvas point inside a lane, 11 px below its top edge. The seconds count from the left edge
    // of the window, not from kick-off: with a window starting at 100 s, at(30, 1) lies over 130
    // s. The 10 px per second hold only for a span of 60 s.
    static QPointF at(double seconds, int lane)
    {
        return {Timeline::kLabelWidth + seconds * 10,
                Timeline::kRulerHeight + lane * Timeline::kLaneHeight + 11};
    }
    // Compared before and after a gesture, never as an absolute number, since the presses in SetUp
    // come before it.
    std::size_t undoDepth() const { return workspace->undoHistory().undoCount(); }

    // Base members are constructed first, so the temporary application folder is already in place
    // when this path is taken.
    Settings settings{JsonStore(appFolder.folder().filePath("settings.json"))};
    std::unique_ptr<TimelinePane> pane;
    // Belongs to the pane and is not valid after the pane is reset.
    TimelineCanvas *canvas = nullptr;
};

TEST_F(TimelineWidget, DraggingTheEndHandleTrimsWithOneRecordThatUndoes)
{
    const TagEventPtr clip = event(0);
    const std::size_t before = undoDepth();
    // The press lands 1 px inside the end at 13 s. The drag's distance counts, not the pointer's
    // place: 30 px to the left take 3 s off, giving 10 s and not 9.9 s.
    dragMouse(canvas, at(12.9, 0), at(12.9 - 3, 0), 6);
    EXPECT_EQ(clip->start, seconds(5));
    EXPECT_EQ(clip->end, seconds(10));
    EXPECT_EQ(workspace->selection().selected(), clip);
    EXPECT_EQ(undoDepth(), before + 1) << "one record for the whole drag";
    workspace->undo();
    EXPECT_EQ(clip->end, seconds(13));
}

TEST_F(TimelineWidget, TheStartHandleStopsShortOfTheEnd)
{
    const TagEventPtr clip = event(0);
    // Followed freely, the start would land at 5 + 34.9 = 39.9 s, far past the end. It is held 0.3
    // s before the end instead, at 12.7 s.
    dragMouse(canvas, at(5.1, 0), at(40, 0));
    EXPECT_EQ(clip->start, seconds(12.7));
    EXPECT_EQ(clip->end, seconds(13));
}

TEST_F(TimelineWidget, BodyMovesInTimeKeepingItsLength)
{
    const TagEventPtr clip = event(1);
    // Taken in the middle of 35 to 43 s, away from both handles, so the whole clip moves: 35 -
    // 12.3 = 22.7 and 43 - 12.3 = 30.7, still 8 s long.
    dragMouse(canvas, at(39, 0), at(39 - 12.34, 0), 5);
    EXPECT_EQ(clip->start, seconds(22.7)) << "12.34 s rounds to 12.3";
    EXPECT_EQ(clip->end, seconds(30.7));
    EXPECT_EQ(clip->category, "SHOT");
}

TEST_F(TimelineWidget, VerticalDropRetagsAndADropOnTheOwnLaneDoesNothing)
{
    const TagEventPtr clip = event(0);
    const std::size_t before = undoDepth();
    // The 2 px sideways would be 0.2 s if they counted. The start checked below shows that the
    // drag, once vertical, drops them.
    dragMouse(canvas, at(9, 0), at(9, 0) + QPointF(2, 2 * Timeline::kLaneHeight), 4);
    EXPECT_EQ(clip->category, canvas->frame().lanes[2].button->id);
    EXPECT_EQ(clip->start, seconds(5)) << "a vertical drag moves no time";
    EXPECT_EQ(undoDepth(), before + 1);

    // A new baseline, as the retag has just added a record of its own.
    const std::size_t afterRetag = undoDepth();
    const QString category = clip->category;
    dragMouse(canvas, at(9, 2), at(9, 2) + QPointF(0, 8), 4); // decided vertical, same lane
    EXPECT_EQ(clip->category, category);
    EXPECT_EQ(undoDepth(), afterRetag);
}

TEST_F(TimelineWidget, HeaderNamesTheLaneAVerticalDragPointsAt)
{
    const QString hint = pane->hintText();
    EXPECT_TRUE(hint.startsWith("Drag a clip's edges to trim"));
    const QPointF from = at(9, 0);
    // Sent one by one instead of through dragMouse, because the hint has to be read while the
    // button is still held.
    auto send = [this](QEvent::Type type, QPointF point, Qt::MouseButtons buttons) {
        QMouseEvent e(type, point, canvas->mapToGlobal(point), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(canvas, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPointF(0, Timeline::kLaneHeight), Qt::LeftButton);
    EXPECT_EQ(pane->hintText(), "Release to change it to Attacking phase");
    // Back on the clip's own lane there is nothing to change, so the usual hint returns before the
    // release.
    send(QEvent::MouseMove, from, Qt::LeftButton);
    EXPECT_EQ(pane->hintText(), hint);
    send(QEvent::MouseButtonRelease, from, Qt::NoButton);
}

TEST_F(TimelineWidget, ClicksSelectWithoutAVideoAndNeverSeek)
{
    const TagEventPtr clip = event(1);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at(38, 0).toPoint());
    EXPECT_EQ(workspace->selection().selected(), clip);
    const Micros before = workspace->matchTime();
    // 25 s is bare lane between the two clips, which end at 13 s and begin at 35 s.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at(25, 0).toPoint());
    EXPECT_EQ(workspace->matchTime(), before);
    EXPECT_EQ(clip->start, seconds(35)) << "a click moves nothing";
}

TEST_F(TimelineWidget, ZoomButtonsAndTheSpanText)
{
    EXPECT_EQ(pane->spanText(), "1:00");
    auto *showLess = pane->findChild<QToolButton *>("timeline-show-less");
    auto *showMore = pane->findChild<QToolButton *>("timeline-show-more");
    ASSERT_TRUE(showLess && showMore);
    showLess->click();
    EXPECT_EQ(pane->spanText(), "0:40");
    // Close to the widest span: one more step stops at 4 hours, 14400 s, and the button is then
    // disabled.
    workspace->setTimelineWindow(0, 14000);
    showMore->click();
    EXPECT_EQ(pane->spanText(), "4:00:00");
    EXPECT_FALSE(showMore->isEnabled());
    EXPECT_EQ(showMore->toolTip(), "Show more time");
}

TEST_F(TimelineWidget, AltWheelZoomsAboutThePointer)
{
    workspace->setTimelineWindow(100, 60);
    const QPointF pointer = at(30, 1); // 130 s
    QWheelEvent wheel(pointer,
                      canvas->mapToGlobal(pointer),
                      {},
                      {0, -100},
                      Qt::NoButton,
                      Qt::AltModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(canvas, &wheel);
    const TimelineView &view = workspace->timelineView();
    // An angle of -100 widens the span by about 1.16, from 60 s to about 69.7 s.
    EXPECT_NEAR(view.span(), 60 * std::pow(1.0015, 100), 1e-6);
    // Rebuilt from the view's new start and span, to turn 130 s back into pixels from the left
    // edge of the lanes.
    const Timeline::Window window{*view.start(), view.span(), 600};
    EXPECT_NEAR(window.x(130), 300, 1e-6) << "the time under the pointer stays under it";
}

TEST_F(TimelineWidget, TheWheelOverTheLaneNamesScrollsTheLanes)
{
    pane->resize(810, Timeline::kRulerHeight + 2 * Timeline::kLaneHeight + 60);
    // The layout has to run before the scroll bar has its new range.
    QApplication::processEvents();
    auto *lanes = canvas->findChild<QScrollBar *>();
    ASSERT_TRUE(lanes && lanes->maximum() > 0) << "four lanes in the room of two";
    const QPointF names(40, Timeline::kRulerHeight + 10);
    QWheelEvent wheel(names,
                      canvas->mapToGlobal(names),
                      {},
                      {0, -120},
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(canvas, &wheel);
    EXPECT_GT(lanes->value(), 0);
    EXPECT_EQ(workspace->timelineView().span(), 60) << "no zoom and";
    EXPECT_EQ(*workspace->timelineView().start(), 0) << "no pan";
}

} // namespace

namespace {

TEST_F(TimelineWidget, TrackpadPinchZoomsAboutTheFingersAndSidewaysPanFollowsThem)
{
    workspace->setTimelineWindow(100, 60);
    const QPointF pointer = at(30, 1); // 130 s
    auto gesture = [this, pointer](Qt::NativeGestureType type, double value, QPointF delta) {
        QNativeGestureEvent event(type,
                                  QPointingDevice::primaryPointingDevice(),
                                  2,
                                  pointer,
                                  pointer,
                                  canvas->mapToGlobal(pointer),
                                  value,
                                  delta);
        QApplication::sendEvent(canvas, &event);
    };
    const TimelineView &view = workspace->timelineView();
    gesture(Qt::BeginNativeGesture, 0, {});
    gesture(Qt::ZoomNativeGesture, 0.001, {}); // within the threshold: nothing yet
    EXPECT_DOUBLE_EQ(view.span(), 60);
    gesture(Qt::ZoomNativeGesture, 0.2, {}); // fingers apart: less time
    // The first small pinch is held back but not lost: both factors multiply to 1.2012, which
    // leaves about 49.95 s.
    EXPECT_NEAR(view.span(), 60 / (1.001 * 1.2), 1e-9);
    const Timeline::Window window{*view.start(), view.span(), 600};
    EXPECT_NEAR(window.x(130), 300, 1e-6);

    // Copied, because view is a reference and changes with the next gesture.
    const double start = *view.start();
    gesture(Qt::PanNativeGesture, 0, {60, 5}); // fingers right: earlier times come in
    // 60 of 600 px is a tenth of the current span, about 5 s. The 5 px downwards have no effect.
    EXPECT_NEAR(*view.start(), start - 60.0 / 600 * view.span(), 1e-9);
    gesture(Qt::PanNativeGesture, 0, {2, 30}); // mostly vertical: the window stays
    EXPECT_NEAR(*view.start(), start - 60.0 / 600 * view.span(), 1e-9);
}

} // namespace

namespace {

// The column of the lanes' pixels at `seconds`, below the lanes with clips.
QList<QRgb> laneColumn(const QImage &picture, double seconds)
{
    QList<QRgb> column;
    // Widget coordinates serve as picture pixels, which holds for a window from 0 to 60 s and a
    // device pixel ratio of 1.
    const int x = static_cast<int>(Timeline::kLabelWidth + seconds * 10);
    for (int y = static_cast<int>(Timeline::kRulerHeight + 2 * Timeline::kLaneHeight);
         y < static_cast<int>(Timeline::kRulerHeight + 3 * Timeline::kLaneHeight);
         ++y)
        column << picture.pixel(x, y);
    return column;
}

// A recording whose camera dropped: the stretch without pictures is hatched across the lanes at
// its match time, and moves with the kick-off; the rest of the lanes are left as they were.
TEST_F(TimelineWidget, AStretchOfTheVideoWithoutPicturesIsShownAtItsMatchTime)
{
    QTemporaryDir folder;
    const QString video = folder.filePath(QStringLiteral("recording.mp4"));
    // The gaps are written for the path of a copy, so the shared recording stays as it is for
    // other tests.
    ASSERT_TRUE(QFile::copy(
        QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4")),
        video));
    // A start and a length: no pictures from 20 to 26 s. Written before the load, so that the
    // workspace finds them.
    ASSERT_TRUE(VideoGaps::write(video, {{seconds(20), seconds(6)}}));
    QCoro::waitFor(workspace->loadVideo(video));
    ASSERT_EQ(workspace->videoPath(), video);
    // With no offset, match time equals video time and the gap is expected at 20 to 26 s.
    ASSERT_EQ(workspace->syncOffset(), seconds(0));
    QApplication::processEvents();

    const QImage shown = canvas->grab().toImage();
    // 50 s is far from the gap before and after the kick-off is marked, so this column serves both
    // pictures.
    const QList<QRgb> bare = laneColumn(shown, 50);
    EXPECT_NE(laneColumn(shown, 23), bare) << "hatched where the pictures are missing";
    EXPECT_EQ(laneColumn(shown, 18), bare);
    EXPECT_EQ(laneColumn(shown, 27), bare);

    // Kick-off 5 s into the video: the gap lies 5 s earlier in match time.
    QCoro::waitFor(workspace->seekToMatchTime(seconds(5)));
    // Marking the kick-off asks for confirmation; the test answers yes.
    workspace->setPrompts({.confirmKickOff = [](Micros, int) {
        return true;
    }});
    QCoro::waitFor(workspace->markKickOff());
    ASSERT_EQ(workspace->syncOffset(), seconds(5));
    QApplication::processEvents();
    const QImage moved = canvas->grab().toImage();
    // The gap now covers 15 to 21 s: 16 s is hatched, and 23 s, hatched before, is bare.
    EXPECT_NE(laneColumn(moved, 16), bare);
    EXPECT_EQ(laneColumn(moved, 23), bare);
}

} // namespace
