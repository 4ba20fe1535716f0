// Drawing on the paused picture, as a coach does at half-time: draw mode from the toolbar, an
// arrow, a ring and a text drawn with the mouse, one undone and redone by keys, and the still
// found again on the same frame after the window was closed and opened again.
#include "core/DrawingPainter.h"
#include "support/PageFixture.h"
#include "support/UiHelpers.h"
#include "video/VideoSession.h"
#include "video/ui/VideoView.h"
#include "workspace/timeline/TimelineFrame.h"
#include "workspace/timeline/TimelineGeometry.h"
#include "workspace/ui/drawing/DrawingOverlay.h"
#include "workspace/ui/timeline/TimelineCanvas.h"
#include "workspace/ui/timeline/TimelinePainter.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

using namespace std::chrono_literals;

// QDir::filePath only joins the folder fixed at build time and the name; it does not look for the
// file, so a misspelt fixture shows up later, as a video that fails to open.
QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

class DrawMode : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        openWindowOnVideo();
        QCoro::waitFor(workspace->markKickOff());
        QCoro::waitFor(workspace->seekToMatchTime(4s));
        workspace->pressButton(QStringLiteral("SHOT"));
        ASSERT_EQ(eventCount(), 1u);
    }
    // The match's video, opened here or by the reopen of a stored match.
    void openWindowOnVideo()
    {
        if (workspace->videoPath().isEmpty() && workspace->openingVideo().isEmpty())
            QCoro::waitFor(workspace->loadVideo(fixture("match25.mp4")));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return !workspace->videoPath().isEmpty() && workspace->openingVideo().isEmpty();
            },
            10'000));
        overlay = page->findChild<DrawingOverlay *>();
        ASSERT_NE(overlay, nullptr);
        activate();
    }
    // Xvfb has no window manager to make the shown window active, at the start and after a
    // dialog, as a desktop does.
    void activate()
    {
        page->window()->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page->window()));
    }
    void click(const char *name)
    {
        auto *button = find<QToolButton>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A choice from one of the bar's menus; the menu runs its own loop while it is open.
    void choose(const char *menuButton, const char *choice)
    {
        whenShown(
            QString::fromLatin1(menuButton) + QStringLiteral("-menu"), [choice](QWidget *shown) {
                auto *menu = qobject_cast<QMenu *>(shown);
                auto *action = menu->findChild<QAction *>(QString::fromLatin1(choice));
                ASSERT_NE(action, nullptr) << choice;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            });
        click(menuButton);
    }
    // A point of the picture, in the overlay.
    QPointF at(double x, double y) const { return toPicture(overlay->pictureRect(), {x, y}); }
    void drag(PicturePoint from, PicturePoint to)
    {
        dragMouse(overlay, at(from.x, from.y), at(to.x, to.y), 6);
    }
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *holder = QApplication::focusWidget();
        ASSERT_NE(holder, nullptr) << "no widget holds the keyboard";
        QTest::keyClick(holder, static_cast<Qt::Key>(keyCode), modifiers);
    }
    // The picture as the display shows it, once what was asked has been painted and sent.
    QImage pictureOnScreen() const
    {
        QTest::qWait(200);
        const QRect picture = overlay->pictureRect().toRect();
        const QPoint origin = overlay->mapTo(page->window(), picture.topLeft());
        return page->window()
            ->screen()
            ->grabWindow(
                page->window()->winId(), origin.x(), origin.y(), picture.width(), picture.height())
            .toImage();
    }
    std::size_t drawingCount() const
    {
        const Still *still = workspace->stillOnScreen();
        return still ? still->drawings.size() : 0;
    }

    DrawingOverlay *overlay = nullptr;
};

TEST_F(DrawMode, ACoachDrawsWithTheMouseUndoesAndRedoesAndFindsTheStillAfterARestart)
{
    const Micros frame = workspace->videoSession()->position();
    click("draw-mode");
    ASSERT_TRUE(QTest::qWaitFor([this] { return workspace->drawingRoom().isOn(); }));
    EXPECT_TRUE(find<QWidget>("drawing-bar")->isVisible());

    click("drawing-tool-arrow");
    drag({0.2, 0.7}, {0.55, 0.35});
    // Chosen between the arrow and the ellipse, so the second drawing, drawings[1], is the one
    // checked for red after the restart.
    choose("drawing-colour", "drawing-colour-red");
    click("drawing-tool-ellipse");
    drag({0.6, 0.6}, {0.75, 0.7});
    click("drawing-tool-text");
    // Set before the click on the picture that brings the dialog up, so it is ready to type and
    // save whenever the dialog appears.
    whenShown(QStringLiteral("drawing-text-dialog"), [](QWidget *dialog) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("drawing-text-field"));
        QTest::keyClicks(field, QStringLiteral("Tutup jalur ini"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("drawing-text-save")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(overlay, Qt::LeftButton, {}, at(0.1, 0.1).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([this] { return drawingCount() == 3; }));
    // The dialog took the active window with it. Without an active window there is no focus
    // widget, and the undo key below would have nowhere to go.
    activate();

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(drawingCount(), 2u) << "the text undone";
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(drawingCount(), 3u) << "and redone";
    key(Qt::Key_Escape);
    EXPECT_FALSE(workspace->drawingRoom().isOn());

    // The order matters: the page holds a reference to the workspace, so it is destroyed before
    // the assignment below replaces the workspace. The new one reads the same match file, so what
    // is found afterwards came from disk.
    workspace->close();
    page.reset();
    // As the program starts: the window first, then the last match with its video.
    workspace = std::make_unique<Workspace>(MatchStore(context->matchFilePath()));
    page = std::make_unique<WorkspacePage>(*workspace, context->settings());
    page->resize(1400, 800);
    page->show();
    QCoro::waitFor(workspace->reopenLastMatch());
    openWindowOnVideo();

    ASSERT_EQ(eventCount(), 1u);
    const std::vector<Still> &stills = event(0)->stills;
    ASSERT_EQ(stills.size(), 1u);
    EXPECT_EQ(stills.front().videoAt, frame) << "the frame that was on screen";
    ASSERT_EQ(stills.front().drawings.size(), 3u);
    const Drawing &arrow = stills.front().drawings[0];
    EXPECT_EQ(arrow.shape, Drawing::Shape::arrow);
    // The mouse moves in whole pixels, so a stored point can be slightly off the fraction asked
    // for. On a picture 1000 pixels wide one pixel is 0.001, well inside the 0.01 allowed.
    EXPECT_NEAR(arrow.points.front().x, 0.2, 0.01);
    EXPECT_NEAR(arrow.points.back().y, 0.35, 0.01);
    EXPECT_EQ(stills.front().drawings[1].shape, Drawing::Shape::ellipse);
    EXPECT_EQ(stills.front().drawings[1].colour, 0xFFFF3B3Bu) << "red, as chosen";
    EXPECT_EQ(stills.front().drawings[2].text, QStringLiteral("Tutup jalur ini"));

    // A still keeps its time in the video file, while the seek takes match time, so the sync
    // offset is taken off first. Here that leads back to about 4 s, where the fixture had stopped.
    QCoro::waitFor(workspace->seekToMatchTime(frame - workspace->syncOffset()));
    ASSERT_NE(workspace->stillOnScreen(), nullptr) << "shown again on its frame";
    EXPECT_EQ(workspace->stillOnScreen()->drawings.size(), 3u);
}

// The overlay lies over the whole picture. Presses, an undo and a selection over a bare picture
// leave the picture alone, as a clock running over it does; a drawing is painted over it and,
// taken back by an undo, cleared from the screen although no new frame comes.
TEST_F(DrawMode, ThePictureIsPaintedAgainForWhatIsDrawnOverItNotForEveryChange)
{
    auto *view = find<VideoView>("video-view");
    ASSERT_NE(view, nullptr);
    const QImage bare = pictureOnScreen();
    {
        PaintCounter viewPaints(view);
        workspace->pressButton(QStringLiteral("SHOT"));
        ASSERT_EQ(eventCount(), 2u);
        workspace->pressButton(QStringLiteral("GOAL"));
        workspace->undo();
        workspace->selectClip(workspace->matchRegister().events().front());
        QTest::qWait(200);
        EXPECT_EQ(viewPaints.paints, 0);
    }

    click("draw-mode");
    ASSERT_TRUE(QTest::qWaitFor([this] { return workspace->drawingRoom().isOn(); }));
    click("drawing-tool-zone");
    drag({0.3, 0.3}, {0.6, 0.6});
    key(Qt::Key_Escape);
    ASSERT_FALSE(workspace->drawingRoom().isOn());
    ASSERT_EQ(drawingCount(), 1u);
    EXPECT_NE(pictureOnScreen(), bare) << "the zone over the picture";

    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(drawingCount(), 0u);
    EXPECT_EQ(pictureOnScreen(), bare) << "the zone taken back is gone from the screen";
}

// A key or an undo in the middle of a stroke: the stroke ends with nothing stored.
TEST_F(DrawMode, AnUndoDuringAStrokeEndsItWithoutAResult)
{
    click("draw-mode");
    ASSERT_TRUE(QTest::qWaitFor([this] { return workspace->drawingRoom().isOn(); }));
    click("drawing-tool-line");
    // A finished line gives the undo something to take back while the next stroke is under way.
    drag({0.1, 0.1}, {0.4, 0.4});
    ASSERT_EQ(drawingCount(), 1u);

    // The events are sent one by one because drag() would carry the stroke to its end; here the
    // button has to stay down while the undo key arrives.
    QMouseEvent press(QEvent::MouseButtonPress,
                      at(0.5, 0.5),
                      overlay->mapToGlobal(at(0.5, 0.5)),
                      Qt::LeftButton,
                      Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(overlay, &press);
    QMouseEvent move(QEvent::MouseMove,
                     at(0.8, 0.8),
                     overlay->mapToGlobal(at(0.8, 0.8)),
                     Qt::LeftButton,
                     Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(overlay, &move);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(drawingCount(), 0u) << "the line undone";
    // The released button is named as the cause, while the set of buttons still down is empty, as
    // Qt reports a real release.
    QMouseEvent release(QEvent::MouseButtonRelease,
                        at(0.8, 0.8),
                        overlay->mapToGlobal(at(0.8, 0.8)),
                        Qt::LeftButton,
                        Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(overlay, &release);
    EXPECT_EQ(drawingCount(), 0u) << "the stroke under way was not stored over the undo";

    workspace->toggleClock();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !workspace->drawingRoom().isOn(); }))
        << "playing ends draw mode";
}

// The hold time is chosen from the bar after the first drawing and undone by key, as any edit;
// the still's mark on the timeline takes the video back to its frame.
TEST_F(DrawMode, TheHoldIsChosenFromTheBarAndTheTimelinesMarkLeadsBackToTheStill)
{
    const Micros frame = workspace->videoSession()->position();
    click("draw-mode");
    ASSERT_TRUE(QTest::qWaitFor([this] { return workspace->drawingRoom().isOn(); }));
    EXPECT_FALSE(find<QToolButton>("drawing-hold")->isEnabled()) << "no still to hold yet";
    click("drawing-tool-arrow");
    drag({0.2, 0.7}, {0.55, 0.35});
    ASSERT_TRUE(find<QToolButton>("drawing-hold")->isEnabled());

    // The new still starts with a hold of 3 s, so choosing 5 s is a second edit after the drawing.
    // One undo goes from 5 s back to 3 s and leaves the arrow in place.
    choose("drawing-hold", "drawing-hold-5");
    ASSERT_EQ(event(0)->stills.size(), 1u);
    EXPECT_EQ(event(0)->stills.front().hold, 5s);
    EXPECT_EQ(find<QToolButton>("drawing-hold")->text(), QStringLiteral("5 s"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(event(0)->stills.front().hold, 3s) << "the keys reach the page after the menu";
    EXPECT_EQ(drawingCount(), 1u) << "only the hold undone";
    choose("drawing-hold", "drawing-hold-0");
    EXPECT_EQ(event(0)->stills.front().hold, 0s) << "plays on over it";
    key(Qt::Key_Escape);
    ASSERT_FALSE(workspace->drawingRoom().isOn());

    // Moves the video well away from the still at about 4 s, so that standing on its frame later
    // can only come from the click on the mark.
    QCoro::waitFor(workspace->seekToMatchTime(9s));
    workspace->setTimelineWindow(0, 30);
    auto *canvas = page->findChild<TimelineCanvas *>();
    ASSERT_NE(canvas, nullptr);
    QApplication::processEvents();
    const double seconds = toSeconds(frame - workspace->syncOffset());
    // With the window at 0 to 30 s, a still at 4 s lies 4/30, about 13 %, along the lane, to the
    // right of the label column. The height is measured up from the foot of the first lane, where
    // the mark is drawn.
    const QPointF mark(
        Timeline::kLabelWidth + seconds / 30.0 * TimelineLayout::laneWidth(canvas->size()),
        TimelineLayout::lanesTop() + Timeline::kLaneHeight - Timeline::kStillMarkAboveFoot);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, mark.toPoint());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return workspace->videoSession()->position() == frame; }, 5000))
        << "the still's frame, not the clip's start";
}

// Playback reaches a still's frame: the player waits there for the hold time with the drawing
// shown, then plays on.
TEST_F(DrawMode, PlaybackStopsAtAStillForItsHoldTimeAndPlaysOn)
{
    QCoro::waitFor(workspace->seekToMatchTime(2s));
    click("draw-mode");
    ASSERT_TRUE(QTest::qWaitFor([this] { return workspace->drawingRoom().isOn(); }));
    click("drawing-tool-zone");
    drag({0.3, 0.3}, {0.6, 0.6});
    key(Qt::Key_Escape);
    ASSERT_EQ(event(0)->stills.size(), 1u);
    // A copy, so the frame and hold compared during playback do not depend on the event staying
    // unchanged.
    const Still still = event(0)->stills.front();
    ASSERT_EQ(still.hold, 3s);

    // Starts a second before the still at 2 s, so that playback has to run onto its frame.
    QCoro::waitFor(workspace->seekToMatchTime(1s));
    VideoSession &video = *workspace->videoSession();
    workspace->toggleClock();
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->isHoldingStill(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !video.isPlaying() && video.player().position() == still.videoAt; }, 3000))
        << "stopped on the still's frame";
    ASSERT_NE(workspace->stillOnScreen(), nullptr) << "with its drawing";
    // Shorter than the 3 s hold, so the player must still be waiting afterwards. About a second of
    // the hold is then left, which the 5 s limit below covers with room to spare.
    QTest::qWait(2000);
    EXPECT_EQ(video.player().position(), still.videoAt) << "and waits there";
    EXPECT_FALSE(video.isPlaying());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return video.isPlaying() && video.player().position() > still.videoAt; }, 5000))
        << "then plays on";
    QCoro::waitFor(workspace->pauseVideo());
}

} // namespace
