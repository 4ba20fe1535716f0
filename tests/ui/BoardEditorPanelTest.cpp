// The board editor's panel driven through its real widgets: keys captured by the shortcut field,
// exclusion groups, typed sizes, time sliders, adding buttons and board files.
#include "workspace/ui/boardeditor/BoardEditorPanel.h"
#include "app/AppContext.h"
#include "board/BoardFile.h"
#include "board/ui/BoardPainter.h"
#include "board/ui/BoardView.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"
#include "workspace/ui/boardeditor/ButtonProperties.h"
#include "workspace/ui/boardeditor/ColorChooser.h"
#include "workspace/ui/boardeditor/FontTiles.h"
#include "workspace/ui/boardeditor/RangeSlider.h"
#include "workspace/ui/boardeditor/ShortcutField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Opens the real page on its board tab, in English, over a temporary folder. Tests act on widgets
// found by object name and then read the result from the workspace's board, so they cover the path
// from a control to the stored button. Members are built in the order declared and each later one
// leans on those before it. The panel pointer lasts for the test, but the properties inside the
// panel are replaced as the selection or a button's type changes, so pointers to those controls
// must be fetched again.
class BoardEditorPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tests compare whole English texts, so the language must not depend on the machine.
        context.settings().chooseLocale(Language::en);
        QCoro::waitFor(workspace.reopenLastMatch());
        page.resize(1400, 900);
        page.show();
        ASSERT_TRUE(workspace.selectTab(WorkspaceTab::board));
        // Lets the page lay itself out, since later clicks are worked out from widget sizes.
        QApplication::processEvents();
        panel = page.boardEditorPanel();
        ASSERT_TRUE(panel && panel->isVisible());
    }
    void TearDown() override { workspace.close(); }

    // Selects a button as a click on the canvas does and lets the old panel go.
    // A click on a button of the editor's board, as the analyst selects one.
    void clickOnCanvas(const char *id)
    {
        auto *view = page.findChild<BoardView *>("editor-board-view");
        const QPointF centre = findButton(workspace.board(), id)->bounds.center();
        // The board is fitted into the view, so the button's centre in board units has to be
        // mapped to pixels before the click.
        const QPoint at = BoardGeometry::fit(view->size()).toWidget().map(centre).toPoint();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        settle();
        ASSERT_EQ(workspace.selectedButtonId(), id);
    }
    void select(const char *id)
    {
        // Goes straight to the workspace, so neither the mouse nor the click's change of focus
        // plays a part. Tests that depend on who has the keyboard use clickOnCanvas instead.
        workspace.selectButton(QString::fromLatin1(id));
        QApplication::processEvents();
        ASSERT_TRUE(panel->properties());
        ASSERT_EQ(panel->properties()->buttonId(), id);
    }
    template<class W = QWidget>
    W *property(const char *name) const
    {
        // Searches the properties shown now, so there must be a selection. A pointer from here can
        // be stale once a change has rebuilt the properties.
        return child<W>(panel->properties(), QString::fromLatin1(name));
    }
    template<class W = QWidget>
    W *control(const char *name) const
    {
        // Searches the whole panel, for controls that are there with or without a selection.
        return child<W>(panel, QString::fromLatin1(name));
    }
    // The button must exist, because the result of the search is dereferenced. Where a button may
    // have been removed, the tests call findButton themselves. The reference shows the board as it
    // is, so a value needed after an edit has to be copied.
    const ButtonDef &button(const char *id) const { return *findButton(workspace.board(), id); }
    QString keyMessage() const
    {
        auto *label = property<QLabel>("key-message");
        // A hidden label counts as no message, even if it still holds its last text.
        return label->isVisible() ? label->text() : QString();
    }
    void typeInto(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        // Selecting the old text first makes the typed text replace it rather than add to it.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Lets panels replaced during a signal go.
    static void settle()
    {
        // processEvents does not carry out deleteLater, so the deferred deletions are sent by
        // hand. Without this, an old panel could still be found by name beside the new one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // On the box itself: a checkbox as wide as the panel takes clicks only on its box and text.
    static void tick(QCheckBox *box)
    {
        ASSERT_TRUE(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        settle();
    }
    QString notice() const { return page.findChild<QLabel *>("notice-bar")->text(); }

    TempAppFolder folder;
    AppContext context{folder.folder()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    WorkspacePage page{workspace, context.settings()};
    BoardEditorPanel *panel = nullptr;
};

TEST_F(BoardEditorPanelTest, WithoutASelectionThePanelSaysWhatToDo)
{
    EXPECT_FALSE(panel->properties());
    EXPECT_TRUE(control("nothing-selected")->isVisible());
    EXPECT_FALSE(control("remove-object")->isEnabled());
    // Selecting swaps the hint for the properties and enables removal, so both are checked before
    // and after.
    select("SHOT");
    EXPECT_FALSE(control("nothing-selected")->isVisible());
    EXPECT_TRUE(control("remove-object")->isEnabled());
}

TEST_F(BoardEditorPanelTest, TheShortcutFieldCapturesKeys)
{
    select("SHOT");
    auto *field = property<ShortcutField>("shortcut-field");
    EXPECT_EQ(field->shownText(), "S");

    // A click starts a capture, and the next key that can be used ends it. That is why the field
    // is clicked again before most of the keys below.
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_EQ(field->shownText(), "Press a key...");
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A);
    // A key belongs to one button at a time. A was on ATT, so giving it to SHOT takes it from ATT,
    // and the message names the button that lost it.
    EXPECT_EQ(button("SHOT").key, KeyId{'a'});
    EXPECT_FALSE(button("ATT").key);
    EXPECT_EQ(keyMessage(), "Moved from \"Attacking phase\".");
    EXPECT_EQ(field->shownText(), "A");

    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_EQ(keyMessage(), "") << "a new capture clears the message";
    // Space is refused without ending the capture, so the modifier keys below reach the field with
    // no further click.
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_EQ(keyMessage(), "Space is the whistle. Pick another key.");
    EXPECT_EQ(field->shownText(), "Press a key...") << "capturing goes on";
    for (const Qt::Key modifier : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta}) {
        QTest::keyClick(field, modifier);
        EXPECT_EQ(keyMessage(), "Modifier keys cannot press a button; pick another key.")
            << QKeySequence(modifier).toString().toStdString();
        EXPECT_EQ(field->shownText(), "Press a key...") << "capturing goes on";
    }
    // None of the refused keys has touched the key bound earlier.
    EXPECT_EQ(button("SHOT").key, KeyId{'a'});
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->shownText(), "A") << "Tab ends the capture unchanged";
    EXPECT_TRUE(field->hasFocus()) << "and does not move the focus on";

    QTest::mouseClick(field, Qt::LeftButton);
    // A key that also has a playback use is still bound; the message is a notice, not a refusal.
    // The check after Escape relies on J being stored here.
    QTest::keyClick(field, Qt::Key_J);
    EXPECT_EQ(keyMessage(),
              "J is also a Premiere shortcut (Play backwards (press again for faster)). On this "
              "board, the board button wins.");

    QTest::mouseClick(field, Qt::LeftButton);
    // The editor itself uses Escape to deselect, so the field has to keep this key to itself while
    // capturing.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(button("SHOT").key, KeyId{'j'}) << "Escape cannot be bound";
    EXPECT_EQ(workspace.selectedButtonId(), "SHOT") << "and does not reach the editor";

    QTest::mouseClick(field, Qt::LeftButton);
    // Delete has two meanings here: in a capture it clears the shortcut, while in the editor it
    // would remove the button.
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_FALSE(button("SHOT").key) << "Delete clears the key";
    EXPECT_TRUE(findButton(workspace.board(), "SHOT")) << "and removes no button";
    EXPECT_EQ(field->shownText(), "<none>");

    // There is no key left to clear, so this checks that clearing twice does no harm.
    QTest::mouseClick(property("clear-shortcut"), Qt::LeftButton);
    EXPECT_FALSE(button("SHOT").key);
}

TEST_F(BoardEditorPanelTest, DeleteRemovesTheSelectedButtonOnlyFromTheWorkspaceAndEscapeDeselects)
{
    page.activateWindow();
    // An application has a focus widget only while one of its windows is active, and the keys
    // below are sent to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Asked again for every key, because clicks move the focus. The keys then go where a real
    // keyboard would send them, which is what this test is about.
    const auto keys = [] {
        return QApplication::focusWidget();
    };
    clickOnCanvas("PP");
    auto *name = property<QLineEdit>("button-name");
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(keys(), "Power play");
    // The cursor stands at the end of the text, so Delete has nothing to erase and the name stays
    // whole. Were the key to reach the editor, the button would be gone.
    QTest::keyClick(keys(), Qt::Key_Delete);
    EXPECT_TRUE(findButton(workspace.board(), "PP")) << "a text field keeps its Delete";
    EXPECT_EQ(button("PP").name, "Power play");

    clickOnCanvas("PP"); // a click elsewhere takes the keys from the field
    QTest::keyClick(keys(), Qt::Key_Delete);
    EXPECT_FALSE(findButton(workspace.board(), "PP"));
    EXPECT_TRUE(workspace.selectedButtonId().isEmpty());

    clickOnCanvas("ATT");
    QTest::keyClick(keys(), Qt::Key_Escape);
    EXPECT_TRUE(workspace.selectedButtonId().isEmpty());
    // S is the shortcut of SHOT. While the board is being edited it must not record an event in
    // the match.
    QTest::keyClick(keys(), Qt::Key_S);
    EXPECT_TRUE(workspace.matchRegister().events().empty()) << "board keys do nothing here";
}

// Delete, a name typed and a button moved are each one step back with Ctrl+Z, and again forward
// with Ctrl+Y.
TEST_F(BoardEditorPanelTest, CtrlZTakesBackADeleteANameAndAMoveOneStepEach)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    const auto keys = [] {
        return QApplication::focusWidget();
    };
    // Copied before the edit, because button() refers to the live board, where the name is about
    // to change.
    const QString originalName = button("PP").name;
    clickOnCanvas("PP");
    auto *name = property<QLineEdit>("button-name");
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(keys(), "Power play");
    ASSERT_EQ(button("PP").name, "Power play");

    // Takes the focus out of the name field. Otherwise Delete and Ctrl+Z would act on the text
    // being edited and not on the board.
    clickOnCanvas("PP");
    QTest::keyClick(keys(), Qt::Key_Delete);
    ASSERT_FALSE(findButton(workspace.board(), "PP"));
    // The history now holds two steps, the name and then the delete. The first undo brings the
    // button back with its new name and the second restores the old name; the two redos repeat
    // them in the order they were made.
    QTest::keyClick(keys(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(findButton(workspace.board(), "PP")) << "the delete is one step";
    EXPECT_EQ(button("PP").name, "Power play");
    QTest::keyClick(keys(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(button("PP").name, originalName) << "the name typed letter by letter is one step";
    QTest::keyClick(keys(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(button("PP").name, "Power play");
    QTest::keyClick(keys(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(findButton(workspace.board(), "PP")) << "and the delete again";

    // A drag is many moves and one step.
    auto *view = page.findChild<BoardView *>("editor-board-view");
    // A copy, so it still holds the old place after the drag and after the undo.
    const QRectF before = button("ATT").bounds;
    const auto toWidget = [&](QPointF p) {
        return BoardGeometry::fit(view->size()).toWidget().map(p).toPoint();
    };
    QTest::mousePress(view, Qt::LeftButton, {}, toWidget(before.center()));
    // The button is moved to 10, 20, 30 and 40 units in turn. If each move were its own step, one
    // undo would go back only to 30.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(view, toWidget(before.center() + QPointF(step * 10, 0)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, toWidget(before.center() + QPointF(40, 0)));
    settle();
    // Makes sure the drag moved the button; without it the undo check could pass with nothing to
    // undo.
    ASSERT_NE(button("ATT").bounds, before);
    QTest::keyClick(keys(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(button("ATT").bounds, before);
    EXPECT_TRUE(workspace.matchRegister().events().empty()) << "no clip was touched";
}

TEST_F(BoardEditorPanelTest, AfterAClickOnAControlDeleteStillRemovesTheButton)
{
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // A button to select, a control in its properties and the point to click on that control. The
    // point is a function because it depends on the control's size, known only once the properties
    // are shown.
    struct Click
    {
        const char *button;
        const char *control;
        std::function<QPoint(QWidget *)> at;
    };
    const auto centre = [](QWidget *w) {
        return w->rect().center();
    };
    // Each row has a button of its own, since the row ends by deleting it. The casts rely on the
    // control name belonging to a widget of that class.
    const Click clicks[] = {
        {"SHOT",
         "button-colors",
         [](QWidget *w) {
             return static_cast<ColorChooser *>(w)->squareRect(1).center();
         }},
        {"ATT",
         "font-tiles",
         [](QWidget *w) {
             return static_cast<FontTiles *>(w)->tileRect(FontPreset::small).center();
         }},
        {"DEF",
         "continuous-mode",
         [](QWidget *w) {
             return QPoint(8, w->height() / 2);
         }},
        {"PP", "type-label", centre},
    };
    for (const Click &click : clicks) {
        select(click.button);
        QWidget *control = property(click.control);
        ASSERT_NE(control, nullptr) << click.control;
        QTest::mouseClick(control, Qt::LeftButton, {}, click.at(control));
        settle();
        // Looked up after the click has settled, because the click may have replaced the
        // properties and the clicked control with them. Delete must work from whichever widget
        // holds the focus then.
        QWidget *holder = QApplication::focusWidget();
        ASSERT_NE(holder, nullptr) << "after a click on " << click.control;
        QTest::keyClick(holder, Qt::Key_Delete);
        EXPECT_FALSE(findButton(workspace.board(), click.button))
            << "Delete after a click on " << click.control;
    }
}

TEST_F(BoardEditorPanelTest, TickingAndUntickingTagsToDeactivate)
{
    select("ATT");
    // These two pointers serve until the first tick. After that the boxes are fetched by name
    // again, as a tick may rebuild the list.
    auto *def = property<QCheckBox>("exclude-DEF");
    auto *pp = property<QCheckBox>("exclude-PP");
    ASSERT_TRUE(def && pp);
    EXPECT_FALSE(property("exclude-SHOT")) << "only continuous tags are listed";
    EXPECT_TRUE(def->isChecked()) << "both are in \"phase\"";
    EXPECT_FALSE(pp->isChecked());

    // Unticking takes the selected button out of the group; the button named on the box stays in
    // it.
    tick(def);
    EXPECT_FALSE(button("ATT").exclusionGroup);
    EXPECT_EQ(button("DEF").exclusionGroup, "phase") << "the other keeps its group";

    // ATT has no group now, so one is made from its own id, x-ATT, and PP is put into it.
    tick(property<QCheckBox>("exclude-PP"));
    EXPECT_EQ(button("ATT").exclusionGroup, "x-ATT");
    EXPECT_EQ(button("PP").exclusionGroup, "x-ATT");
    EXPECT_TRUE(property<QCheckBox>("exclude-PP")->isChecked());
    EXPECT_FALSE(property<QCheckBox>("exclude-DEF")->isChecked());

    // ATT already has a group, so DEF leaves "phase" and joins that one; no further group is made.
    tick(property<QCheckBox>("exclude-DEF"));
    EXPECT_EQ(button("DEF").exclusionGroup, "x-ATT") << "a second tag joins the group";
}

TEST_F(BoardEditorPanelTest, TypedPositionAndSizeKeepTheirLimits)
{
    select("SHOT");
    // The rows build on each other, each starting from the bounds the last one left. Width is held
    // at 40 or more and height at 32 or more, a negative position is allowed, and text that is no
    // number changes nothing.
    const std::tuple<const char *, const char *, QRectF> cases[] = {
        {"bounds-W", "10", QRectF(24, 24, 40, 96)},
        {"bounds-H", "0", QRectF(24, 24, 40, 32)},
        {"bounds-X", "-100", QRectF(-100, 24, 40, 32)},
        {"bounds-Y", "abc", QRectF(-100, 24, 40, 32)},
        {"bounds-W", "250", QRectF(-100, 24, 250, 32)},
    };
    for (const auto &[field, typed, expected] : cases) {
        typeInto(property<QLineEdit>(field), QString::fromLatin1(typed));
        EXPECT_EQ(button("SHOT").bounds, expected) << field << " " << typed;
    }
    // While the field has the focus it may show something other than the stored height, so that
    // typing is not disturbed. The stored 32 replaces the typed 7 once the focus leaves.
    typeInto(property<QLineEdit>("bounds-H"), "7");
    page.setFocus(); // leaving the field shows what the button took
    QApplication::processEvents();
    EXPECT_EQ(property<QLineEdit>("bounds-H")->text(), "32");
    EXPECT_EQ(property<QLineEdit>("bounds-W")->text(), "250");
}

TEST_F(BoardEditorPanelTest, SlidersStoreMilliseconds)
{
    select("ATT");
    auto *before = property<QSlider>("before-slider");
    ASSERT_TRUE(before);
    // The slider counts half seconds, so 15 is 7.5 s. Its value is positive although the caption
    // shows a minus.
    before->setValue(15);
    EXPECT_EQ(button("ATT").preMs, 7500ms);
    EXPECT_EQ(button("ATT").postMs, 0ms) << "the time after is left alone";
    EXPECT_EQ(property<QLabel>("before-caption")->text(), "Before: -7.5s");
    before->setValue(0);
    EXPECT_EQ(property<QLabel>("before-caption")->text(), "Before: 0.0s") << "never -0.0s";

    select("SHOT");
    auto *range = property<RangeSlider>("time-range");
    ASSERT_TRUE(range);
    // This slider counts whole seconds around the event: the time before is negative on it but
    // stored as a positive preMs.
    EXPECT_EQ(range->left(), -5);
    EXPECT_EQ(range->right(), 3);
    // The drag ends one pixel beside the mark for -12 and must still give exactly 12 s.
    dragMouse(range, range->handleCentre(-5), range->handleCentre(-12) + QPoint(1, 0));
    EXPECT_EQ(button("SHOT").preMs, 12000ms) << "whole seconds";
    // Ends 40 pixels beyond the mark for 30, so the value has to be held at the end of the scale.
    dragMouse(range, range->handleCentre(3), range->handleCentre(30) + QPoint(40, 0));
    EXPECT_EQ(button("SHOT").postMs, 30000ms) << "held at 30 s";
    EXPECT_EQ(property<QLabel>("after-caption")->text(), "After: 30.0s");

    // Ticking this changes the mode and puts the half-second slider in place of the range. The 12
    // s set above carry over as 12 x 2 = 24 steps.
    tick(property<QCheckBox>("continuous-mode"));
    EXPECT_EQ(button("SHOT").mode, CaptureMode::manual);
    ASSERT_TRUE(property<QSlider>("before-slider"));
    EXPECT_EQ(property<QSlider>("before-slider")->value(), 24);
}

TEST_F(BoardEditorPanelTest, TypeFontColourAndShapeApplyAtOnce)
{
    select("SHOT");
    // A change of type rebuilds the properties, so the controls used below are fetched after
    // settling.
    QTest::mouseClick(property("type-label"), Qt::LeftButton);
    settle();
    EXPECT_EQ(button("SHOT").kind, ButtonKind::descriptor);
    EXPECT_TRUE(property("auto-add")) << "a label's behaviour";
    tick(property<QCheckBox>("auto-add"));
    EXPECT_TRUE(button("SHOT").autoAdd);

    auto *fonts = property<FontTiles>("font-tiles");
    QTest::mouseClick(fonts, Qt::LeftButton, {}, fonts->tileRect(FontPreset::huge).center());
    EXPECT_EQ(button("SHOT").font, FontPreset::huge);

    auto *colours = property<ColorChooser>("button-colors");
    QTest::mouseClick(colours, Qt::LeftButton, {}, colours->squareRect(3).center());
    EXPECT_EQ(button("SHOT").color, 0xFFFFD321u);
    // The text leaves out the alpha byte and keeps red, green and blue.
    EXPECT_EQ(ColorChooser::hexText(0xFFFFD321u), "#FFD321");

    // Scrolling the panel over the drop-down must not change the shape under the pointer.
    auto *shape = property<QComboBox>("button-shape");
    // The drop-down must not have the focus when the wheel turns, for this is about scrolling past
    // it.
    page.setFocus();
    const QPointF at(shape->width() / 2.0, shape->height() / 2.0);
    // One notch downwards, sent straight to the drop-down. It would step to the next shape if the
    // box acted on it.
    QWheelEvent wheel(
        at, shape->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(shape, &wheel);
    EXPECT_EQ(button("SHOT").shape, ButtonShape::rect);
    shape->setFocus();
    // Emits the signal that a user's choice sends. Setting the index from code would not emit it,
    // so the board would not hear of the change.
    shape->activated(6);
    EXPECT_EQ(button("SHOT").shape, ButtonShape::star);
}

TEST_F(BoardEditorPanelTest, AddingFromTheMenuSelectsTheNewButton)
{
    select("SHOT");
    // The copy takes the selection, and the properties must follow it to the new id.
    QTest::mouseClick(property("duplicate-button"), Qt::LeftButton);
    settle();
    EXPECT_EQ(workspace.selectedButtonId(), "TAG1");
    ASSERT_TRUE(panel->properties());
    EXPECT_EQ(panel->properties()->buttonId(), "TAG1");

    // Triggers the menu's second entry, which adds a label, without opening the menu.
    panel->addMenu()->actions().at(1)->trigger();
    settle();
    EXPECT_EQ(workspace.selectedButtonId(), "LBL1");
    EXPECT_EQ(button("LBL1").bounds, QRectF(400 + 16, 232 + 16, 112, 56))
        << "19 buttons before it: one step down and right";
    EXPECT_EQ(panel->properties()->buttonId(), "LBL1");
}

TEST_F(BoardEditorPanelTest, BoardFilesGoThroughTheChosenPaths)
{
    QTemporaryDir dir;
    // Has no extension on purpose: the export adds .json, as the notice and the file check below
    // show.
    const QString exported = dir.filePath("cup final");
    const QString broken = dir.filePath("broken.json");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Valid JSON with the right format name, but the id is a number and not text. The import has
    // to refuse the content, not just the syntax.
    file.write("{\"format\": \"kavrin-board\", \"buttons\": [{\"id\": 1}]}");
    file.close();
    QString importFrom;
    // Stands in for the file dialogs, which would block the test. The functions hold references to
    // the local variables, so changing importFrom below changes what the next import picks.
    panel->setFileChoices({.exportPath = [&] { return exported; },
                           .importPath = [&] { return importFrom; },
                           .imagePath =
                               [&] {
                                   return dir.filePath("gone.png");
                               }});

    control<QLineEdit>("board-name")->setFocus();
    QTest::keyClicks(control<QLineEdit>("board-name"), " 2026");
    // A copy of the board as exported, kept to compare with after the failed import and after the
    // good one.
    const Board designed = workspace.board();
    EXPECT_TRUE(designed.name.endsWith(" 2026")) << "every edit of the field names the board";
    QTest::mouseClick(control("export-board"), Qt::LeftButton);
    // The notice may come after the click has returned, so the test waits for it before looking
    // for the file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice().isEmpty(); }));
    EXPECT_EQ(notice(), "Board saved to " + exported + ".json");
    EXPECT_TRUE(QFile::exists(exported + ".json"));

    importFrom = broken;
    QTest::mouseClick(control("import-board"), Qt::LeftButton);
    // The notice of the export may still be showing, so waiting for just any text would end too
    // soon.
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice().startsWith("Could not read that board: "); }))
        << notice().toStdString();
    // A failed import leaves the board as it was, with nothing half read.
    EXPECT_EQ(workspace.board(), designed);

    // Makes the board differ from the file. Otherwise the wait below would be satisfied before the
    // import had done anything.
    workspace.editBoardLook([](Board &board) { board.name = "changed"; });
    importFrom = exported + ".json";
    QTest::mouseClick(control("import-board"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return workspace.board() == designed; }));

    // A picture that is not there: the board shows its plain background and goes on working.
    QTest::mouseClick(control("choose-image"), Qt::LeftButton);
    // The choice and its path are stored although the file is missing.
    EXPECT_EQ(workspace.board().background, BoardBackground::image);
    EXPECT_EQ(control<QLabel>("background-path")->text(), dir.filePath("gone.png"));
    // Grabbing the view forces it to paint now, with the missing picture.
    page.findChild<BoardView *>("editor-board-view")->grab();
    // The pitch, a picture and a plain colour share one background setting, so choosing one ends
    // the other. The colour click below therefore also has to untick this box.
    tick(control<QCheckBox>("futsal-pitch"));
    EXPECT_EQ(workspace.board().background, BoardBackground::pitch);
    auto *colours = control<ColorChooser>("board-colors");
    QTest::mouseClick(colours, Qt::LeftButton, {}, colours->squareRect(2).center());
    EXPECT_EQ(workspace.board().background, BoardBackground::plain) << "a colour ends the pitch";
    EXPECT_EQ(workspace.board().color, 0xFF3A3E42u);
    EXPECT_FALSE(control<QCheckBox>("futsal-pitch")->isChecked());
}

TEST_F(BoardEditorPanelTest, ThePanelSpeaksIndonesian)
{
    // The panel is already on screen in English, so the remove button checks that texts change on
    // a live panel. The properties come into being only with the selection on the next line.
    context.settings().chooseLocale(Language::id);
    select("ATT");
    EXPECT_EQ(control<QPushButton>("remove-object")->text(), "Hapus objek");
    EXPECT_EQ(property<QCheckBox>("continuous-mode")->text(), "Mode kontinu");
    auto *field = property<ShortcutField>("shortcut-field");
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_EQ(field->shownText(), "Tekan sebuah tombol...");
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_EQ(keyMessage(), "Spasi adalah peluit. Pilih tombol lain.");
    // Space was refused and the capture goes on, so this key needs no new click.
    QTest::keyClick(field, Qt::Key_Control);
    EXPECT_EQ(keyMessage(),
              "Tombol pengubah (Ctrl, Shift, Alt) tidak bisa menekan tombol board; pilih tombol "
              "lain.");
}

} // namespace
