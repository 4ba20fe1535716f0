// Where features meet, driven as an analyst drives them: a key while the mouse still holds a clip,
// the picked bar after several Ctrl+clicks, Enter in the Reset question. The keys go wherever the
// window's focus really is after the clicks, never to a widget chosen by the test.
#include "app/AppContext.h"
#include "core/MatchRegister.h"
#include "support/PageFixture.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"
#include "workspace/ui/clips/ClipList.h"
#include "workspace/ui/timeline/TimelineCanvas.h"
#include "workspace/ui/timeline/TimelinePainter.h"

#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace std::chrono_literals;

// Sends clicks to named widgets but keys to the current focus holder, so a feature that leaves the
// focus in the wrong place makes the test fail.
class Seams : public PageFixture
{
protected:
    void SetUp() override
    {
        // The base class has to run first: the lines below need its page and the page's window
        // handle.
        PageFixture::SetUp();
        // The window is in front, as the analyst's is; which widget holds the keys inside it is
        // left to the program.
        page->windowHandle()->requestActivate();
        // Without an active window Qt reports no focus widget, and the key helpers would have
        // nowhere to send a key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }

    // Keys go to whatever holds the keyboard now, as a real keyboard's do.
    static QWidget *keyboardHolder()
    {
        QWidget *holder = QApplication::focusWidget();
        // ADD_FAILURE marks the test as failed but carries on, so null can be returned; key() and
        // type() check for it and send nothing.
        if (!holder)
            ADD_FAILURE() << "no widget holds the keyboard";
        return holder;
    }
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (QWidget *holder = keyboardHolder())
            QTest::keyClick(holder, static_cast<Qt::Key>(qtKey), modifiers);
    }
    void type(char c)
    {
        // The holder is looked up again for each character, so a focus change caused by one key
        // applies to the next.
        if (QWidget *holder = keyboardHolder())
            QTest::keyClick(holder, c);
    }
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Tags with the toolbar and the board keys: the whistle, then the keys.
    void tagWithKeys(const char *keys)
    {
        // The characters between the two whistle clicks become one tag apiece: "sss" leaves three
        // events. The closing click ends the run of tags before the test goes on with the mouse.
        click(find<QToolButton>("whistle"));
        for (const char *k = keys; *k; ++k)
            type(*k);
        click(find<QToolButton>("whistle"));
    }
};

// The timeline shows 0 to 60 s; a point in the lane of the clip at a time.
class TimelineSeams : public Seams
{
protected:
    void SetUp() override
    {
        Seams::SetUp();
        canvas = find<TimelineCanvas>("timeline-canvas");
        ASSERT_NE(canvas, nullptr);
        // at() divides by these same 60 s, so a different window here would make the computed
        // points miss the clips.
        workspace->setTimelineWindow(0, 60);
    }

    // Maps a time and a clip's lane to a canvas point. At 30 s the x is the label width plus half
    // the lane width; a SHOT clip lies in lane 0, so its y is half a lane height below the top of
    // the lanes.
    QPointF at(const TagEventPtr &clip, double seconds) const
    {
        const double laneWidth = TimelineLayout::laneWidth(canvas->size());
        // Knows SHOT and ATT by name and puts any other category in lane 2, so a test that uses
        // more lanes has to extend this.
        const int lane = clip->category == "SHOT" ? 0 : clip->category == "ATT" ? 1 : 2;
        return {Timeline::kLabelWidth + seconds / 60 * laneWidth,
                TimelineLayout::lanesTop() + (lane + 0.5) * Timeline::kLaneHeight};
    }
    // Sends one mouse event straight to the canvas, which lets a test stop in the middle of a drag
    // and press a key. The last argument is the set of buttons still down after the event, hence
    // NoButton on a release.
    void mouse(QEvent::Type type, QPointF where, Qt::MouseButtons held)
    {
        const QPointF global = canvas->mapToGlobal(where);
        QMouseEvent event(type, where, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
    // Presses and moves in four equal steps, 10 px apiece for a 40 px drag, and returns with the
    // button still held. The caller has to call release() to end the drag.
    void pressAndMove(QPointF from, QPointF to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
    }
    void release(QPointF where) { mouse(QEvent::MouseButtonRelease, where, Qt::NoButton); }

    TimelineCanvas *canvas = nullptr;
};

// One way of interrupting a drag: where the mouse has gone when the key arrives, and which key it
// is.
struct KeyDuringDrag
{
    const char *name;
    QPointF offset; // from the clip's middle, in pixels
    int qtKey;
    Qt::KeyboardModifiers modifiers;
};

TEST_F(TimelineSeams, AnUndoOrDeleteWhileHoldingAClipEndsTheDragAndLosesNothing)
{
    // Two lanes down from the SHOT lane would retag the clip if dropped, and 40 px sideways would
    // change its times, so between them the offsets cover both kinds of write a drop can make.
    const QPointF down(0, 2 * Timeline::kLaneHeight);
    const QPointF sideways(40, 0);
    const KeyDuringDrag cases[] = {
        {"undo while dragging down the lanes", down, Qt::Key_Z, Qt::ControlModifier},
        {"delete while dragging down the lanes", down, Qt::Key_Delete, {}},
        {"undo while dragging sideways", sideways, Qt::Key_Z, Qt::ControlModifier},
        {"delete while dragging sideways", sideways, Qt::Key_Delete, {}},
    };
    tagWithKeys("s");
    ASSERT_EQ(eventCount(), 1u);
    // The shared pointer keeps the clip alive while it is out of the register, so the test can
    // check that the very same object comes back.
    const TagEventPtr clip = event(0);
    const Micros start = clip->start;
    for (const KeyDuringDrag &c : cases) {
        SCOPED_TRACE(c.name);
        // The middle of the clip in seconds: half the sum of its ends, with microseconds turned
        // into seconds by the same division. For 5 s and 13 s that is 18'000'000 / 2'000'000 = 9.
        // Grabbing there stays clear of the trim handles at the ends.
        const QPointF from = at(clip, (clip->start + clip->end).count() / 2e6);
        pressAndMove(from, from + c.offset);
        ASSERT_EQ(workspace->selection().selected(), clip) << "the press selected the clip";
        key(c.qtKey, c.modifiers);
        // Undo takes back the tagging itself and Delete removes the clip, so both routes lead to
        // an empty register.
        EXPECT_EQ(eventCount(), 0u) << "the key acted on the held clip";
        release(from + c.offset);
        EXPECT_EQ(eventCount(), 0u) << "the drop brought nothing back";

        // The way back depends on the key: an undo is reversed by redo, a delete by undo. Either
        // one restores the single clip that the next case starts from.
        if (c.qtKey == Qt::Key_Z) {
            key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(noticeText(), "Redone.") << "the release kept the redo stack";
        } else {
            key(Qt::Key_Z, Qt::ControlModifier);
        }
        ASSERT_EQ(eventCount(), 1u);
        EXPECT_EQ(event(0), clip);
        EXPECT_EQ(clip->category, "SHOT") << "no retag from the drop";
        EXPECT_EQ(clip->start, start) << "no trim from the drop";
    }
}

// Here the undone step is an earlier move, so the clip stays in the register with other times
// while the mouse still holds it. A drop working from the times at the press would overwrite the
// undo.
TEST_F(TimelineSeams, AnUndoThatChangesTheHeldClipEndsTheDragWithoutAWrite)
{
    const QPointF down(0, 2 * Timeline::kLaneHeight);
    const QPointF sideways(40, 0);
    const KeyDuringDrag cases[] = {
        {"undo while dragging sideways", sideways, Qt::Key_Z, Qt::ControlModifier},
        {"undo while dragging down the lanes", down, Qt::Key_Z, Qt::ControlModifier},
    };
    tagWithKeys("s");
    ASSERT_EQ(eventCount(), 1u);
    const TagEventPtr clip = event(0);
    const Micros tagged = clip->start;
    for (const KeyDuringDrag &c : cases) {
        SCOPED_TRACE(c.name);
        // A first drag moves the clip: undo has a step that changes its times.
        QPointF from = at(clip, (clip->start + clip->end).count() / 2e6);
        pressAndMove(from, from + sideways);
        release(from + sideways);
        const Micros moved = clip->start;
        // Guards the rest of the loop: if the first drag had moved nothing, the later comparisons
        // with the tagged time would prove nothing.
        ASSERT_NE(moved, tagged);

        // The clip has moved, so its middle is computed again; the old point need not lie on it
        // any more.
        from = at(clip, (clip->start + clip->end).count() / 2e6);
        pressAndMove(from, from + c.offset);
        key(c.qtKey, c.modifiers);
        EXPECT_EQ(clip->start, tagged) << "the undo took the first move back";
        // The mouse goes on past the point where the key was pressed, 60 px instead of 40 sideways
        // or three lanes instead of two, to show that later moves do not bring the ended drag back
        // to life.
        mouse(QEvent::MouseMove, from + c.offset * 1.5, Qt::LeftButton);
        release(from + c.offset * 1.5);
        EXPECT_EQ(clip->start, tagged) << "the drop did not write over the undo";
        EXPECT_EQ(clip->category, "SHOT") << "nor retag the clip";
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(clip->start, moved) << "the redo stack is whole";
        // Undoes the redo, so the next case again begins from the tagged time.
        key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(clip->start, tagged);
    }
}

TEST_F(TimelineSeams, ADragShowsTheNewTimesAndTheDropWritesThemAsOneStep)
{
    tagWithKeys("s");
    const TagEventPtr clip = event(0);
    const Micros start = clip->start;
    const QPointF from = at(clip, (clip->start + clip->end).count() / 2e6);
    pressAndMove(from, from + QPointF(60, 0));
    EXPECT_EQ(clip->start, start) << "the match is untouched until the drop";
    ASSERT_TRUE(workspace->liveTrim());
    // Copied before the release, because the live trim is gone after it and the drop is compared
    // with this value.
    const Micros shown = workspace->liveTrim()->start;
    EXPECT_GT(shown, start);
    release(from + QPointF(60, 0));
    EXPECT_FALSE(workspace->liveTrim());
    EXPECT_EQ(clip->start, shown);
    // A single undo has to bring the old start back, although the drag was made of several mouse
    // moves.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(clip->start, start);
}

TEST_F(Seams, ThePickedBarDeletesExactlyThePickedClips)
{
    tagWithKeys("sss");
    ASSERT_EQ(eventCount(), 3u);
    const TagEventPtr a = event(0);
    const TagEventPtr b = event(1);
    auto *list = find<ClipList>("clip-list");
    auto *rows = list->findChild<QWidget *>("clip-rows");
    // The row's rectangle is in the list's coordinates while the click goes to the inner rows
    // widget, so the point is mapped across. It is looked up for each click, as rows may have
    // shifted since the last one.
    auto ctrlClick = [&](const TagEventPtr &clip) {
        const QRect rect = list->clipRowRect(clip);
        ASSERT_TRUE(rect.isValid());
        QTest::mouseClick(rows,
                          Qt::LeftButton,
                          Qt::ControlModifier,
                          rows->mapFrom(list, rect.topLeft() + QPoint(30, 10)));
    };
    ctrlClick(a);
    ctrlClick(b);
    // The second Ctrl+click on A takes it out again, leaving B alone. A bar that remembered the
    // clips as first clicked would delete both.
    ctrlClick(a);
    ASSERT_EQ(workspace->selection().picked(), std::set<TagEventPtr>{b});
    EXPECT_EQ(find<QWidget>("selection-bar")->findChild<QLabel *>()->text(), "1 selected");
    click(find<QPushButton>("picked-delete"));
    ASSERT_EQ(eventCount(), 2u);
    EXPECT_TRUE(workspace->matchRegister().contains(a)) << "A is not picked and stays";
    EXPECT_FALSE(workspace->matchRegister().contains(b));
    EXPECT_EQ(noticeText(), "Clip deleted. Press Ctrl+Z to undo.");
}

TEST_F(Seams, NoticesAndThePickedBarMoveNothingTheAnalystClicks)
{
    tagWithKeys("ss");
    ASSERT_EQ(eventCount(), 2u);
    // Tagging can leave a notice on screen; it is dismissed so that the reference positions are
    // taken without one.
    workspace->notices().dismiss();
    QApplication::processEvents();
    auto *list = find<ClipList>("clip-list");
    QWidget *board = find<QWidget>("video-column")->findChild<QWidget *>("board-view");
    QWidget *timeline = find<QWidget>("timeline");
    // Gives the places of the board, the timeline and the second clip's row in the page's
    // coordinates, so a shift of any parent widget shows up as well as a shift of the widget
    // itself.
    const auto onScreen = [this, list, board, timeline] {
        const auto place = [this](QWidget *widget) {
            return QRect(widget->mapTo(page.get(), QPoint()), widget->size());
        };
        return std::tuple{
            place(board),
            place(timeline),
            list->clipRowRect(event(1)).translated(list->mapTo(page.get(), QPoint()))};
    };
    const auto before = onScreen();
    // An invalid row would compare equal to itself each time, and the checks below would pass
    // without measuring it.
    ASSERT_TRUE(std::get<2>(before).isValid());

    workspace->showNotice(localText(Tr{"Reopened your last match.", "Pertandingan dibuka lagi."}));
    QApplication::processEvents();
    ASSERT_TRUE(find<QLabel>("notice-bar")->isVisible());
    EXPECT_EQ(onScreen(), before) << "while a notice shows";

    workspace->showLastingNotice(localText(
        Tr{"The list of your matches was made again.", "Daftar pertandingan dibuat ulang."}));
    workspace->notices().setWarning(
        localText(Tr{"Not saved: the disk is full.", "Tidak tersimpan."}));
    // Lets pending layout work run before positions are read; without it a shift could be missed
    // because it had not happened yet.
    QApplication::processEvents();
    ASSERT_TRUE(find<QWidget>("lasting-notice-bar")->isVisible());
    ASSERT_TRUE(find<QWidget>("warning-bar")->isVisible());
    EXPECT_EQ(onScreen(), before) << "while a lasting notice and the save warning show";
    EXPECT_LE(find<QWidget>("warning-bar")->geometry().bottom(), page->rect().bottom());
    // QRect::bottom() is the last pixel row inside the rectangle, so bars that touch without
    // overlapping pass.
    EXPECT_LE(find<QWidget>("lasting-notice-bar")->geometry().bottom(),
              find<QWidget>("warning-bar")->geometry().top())
        << "stacked, not on top of each other";
    workspace->notices().setWarning({});
    workspace->notices().closeLasting();
    QApplication::processEvents();
    EXPECT_EQ(onScreen(), before) << "and when they go";

    // Picks the first clip, while the row being measured is the second, so the click lands on one
    // and the other must stay where it is.
    QTest::mouseClick(list->findChild<QWidget *>("clip-rows"),
                      Qt::LeftButton,
                      Qt::ControlModifier,
                      list->findChild<QWidget *>("clip-rows")
                          ->mapFrom(list, list->clipRowRect(event(0)).topLeft() + QPoint(30, 10)));
    QApplication::processEvents();
    ASSERT_TRUE(find<QWidget>("selection-bar")->isVisible());
    EXPECT_EQ(onScreen(), before) << "while the picked bar shows";
}

TEST_F(Seams, TheClipListScrollsTheSelectedClipIntoView)
{
    tagWithKeys("ssssssssssssssssssssssssssssss");
    ASSERT_EQ(eventCount(), 30u);
    auto *list = find<ClipList>("clip-list");
    auto *viewport = list->findChild<QWidget *>("clip-rows")->parentWidget();
    // Compares the row and the visible part of the viewport in the list's coordinates. contains()
    // asks for the whole row, so a row that is cut off at an edge does not count as in view.
    const auto inView = [&](const TagEventPtr &clip) {
        const QRect row = list->clipRowRect(clip);
        const QRect shown(viewport->mapTo(list, QPoint()), viewport->size());
        return row.isValid() && shown.contains(row);
    };
    // From the last clip to the first, to the middle and back to the last, so the list has to
    // scroll in both directions.
    for (const int i : {29, 0, 15, 29}) {
        workspace->selectClip(event(i));
        QApplication::processEvents();
        EXPECT_TRUE(inView(event(i))) << "clip " << i;
    }
}

TEST_F(Seams, EnterInTheResetQuestionKeepsTheTags)
{
    tagWithKeys("sa");
    ASSERT_EQ(eventCount(), 2u);
    // The callback is set before the click so that it can answer once the dialog shows. It presses
    // Return on the dialog without choosing a button, which leaves the answer to the dialog's
    // default.
    whenShown("reset-dialog", [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    click(find<QToolButton>("reset"));
    EXPECT_EQ(eventCount(), 2u) << "Enter answers Cancel";

    whenShown("reset-dialog", [](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>("reset-confirm"), Qt::LeftButton);
    });
    click(find<QToolButton>("reset"));
    EXPECT_EQ(eventCount(), 0u);
    // The window is in front again once the question has gone (a desktop does this itself; the
    // offscreen test platform needs to be asked).
    page->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    // One undo has to restore both tags, so the reset counts as a single step.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(eventCount(), 2u) << "a reset still undoes";
}

} // namespace
