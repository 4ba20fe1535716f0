/*
 * Drives the window with simulated keys and clicks, then checks both the workspace behind it and
 * the texts on screen. The fixture tests share one page that has been activated and clicked,
 * because keys are sent to whichever widget holds the focus. Where an action opens a dialog, a
 * callback is registered with whenShown beforehand; it reads the dialog, answers it and hands the
 * results back through captured variables. The tests after them build their own context in a
 * temporary folder to cover closing and reopening a match, the shell's language switch and the
 * kick-off question.
 */
#include "app/AppContext.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Shell.h"
#include "core/MatchRegister.h"
#include "export/RegisterExport.h"
#include "stats/ui/StatsView.h"
#include "support/PageFixture.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"
#include "workspace/ui/EditorDialogs.h"
#include "workspace/ui/WindowLifecycle.h"
#include "workspace/ui/WorkspacePage.h"
#include "workspace/ui/clips/ClipList.h"
#include "workspace/ui/clips/RunningChips.h"
#include "workspace/ui/clips/TagList.h"
#include "workspace/ui/keys/ShortcutsDialog.h"

#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Gives each test a page that is the active window and has keyboard focus. The key helpers depend
// on both.
class Window : public PageFixture
{
protected:
    // The base set-up has to run first, since it provides the page. Without an active window Qt
    // reports no focus widget, and every key press in the tests would fail.
    void SetUp() override
    {
        PageFixture::SetUp();
        // The window in front and a click into it, as the analyst starts.
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        QTest::mouseClick(find("video-name"), Qt::LeftButton);
    }

    // Keys go wherever the keyboard is, as a real keyboard's do.
    static QWidget *keys()
    {
        // Asked again for every key, because clicks and shortcuts can move the focus. With no
        // focus widget the test is marked as failed and the callers drop the key instead of using
        // a null pointer.
        QWidget *holder = QApplication::focusWidget();
        if (!holder)
            ADD_FAILURE() << "no widget holds the keyboard";
        return holder;
    }
    // For keys without a printable character, such as Escape or F1; type takes the ones that have
    // one.
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (QWidget *holder = keys())
            QTest::keyClick(holder, static_cast<Qt::Key>(qtKey), modifiers);
    }
    void type(char c, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (QWidget *holder = keys())
            QTest::keyClick(holder, c, modifiers);
    }
};

// Follows one session by keyboard: a tag refused while the clock stands, then tags, labels on a
// running tag, undo and redo.
TEST_F(Window, KeysReachTheBoardAndTheShortcuts)
{
    type('s');
    EXPECT_EQ(eventCount(), 0u);
    EXPECT_EQ(noticeText(), "Start the clock first (Space).");
    key(Qt::Key_Space);
    EXPECT_TRUE(workspace->isRunning());
    type('s');
    EXPECT_EQ(eventCount(), 1u);
    type('S', Qt::ShiftModifier);
    EXPECT_EQ(eventCount(), 1u) << "Shift+S does nothing";
    // The letter starts ATT, which adds the second event. The 1 and F1 that follow go onto it as
    // labels, so the count stays at 2.
    type('a');
    type('1');
    key(Qt::Key_F1);
    EXPECT_EQ(eventCount(), 2u);
    EXPECT_EQ(event(1)->descriptors.size(), 3u) << "auto H1, then 1 and F1 while ATT runs";
    key(Qt::Key_Escape);
    EXPECT_FALSE(workspace->matchRegister().isRunning("ATT"));
    // A single undo leaves one event, although ATT had been given two labels and stopped since it
    // began. A single redo brings the count back to 2.
    type('z', Qt::ControlModifier);
    EXPECT_EQ(eventCount(), 1u);
    type('y', Qt::ControlModifier);
    EXPECT_EQ(eventCount(), 2u);
    EXPECT_EQ(noticeText(), "Redone.");
}

// Opens the board while the match is empty, goes back to make a tag, then tries again. The order
// matters, because it is the tag that locks the tab.
TEST_F(Window, TheBoardTabLocksOnceTheMatchHasTags)
{
    auto *boardTab = find<QToolButton>("tab-board");
    QTest::mouseClick(boardTab, Qt::LeftButton);
    EXPECT_EQ(workspace->tab(), WorkspaceTab::board);
    // No notice may appear while the board is still free to open.
    EXPECT_EQ(find<QLabel>("notice-bar")->isVisible(), false);
    QTest::mouseClick(find<QToolButton>("tab-tagging"), Qt::LeftButton);
    key(Qt::Key_Space);
    type('s');
    EXPECT_EQ(boardTab->toolTip(), "Reset the match to edit the board");
    // The tab still takes the click when locked: it leaves the workspace on tagging and explains
    // why in the notice bar.
    QTest::mouseClick(boardTab, Qt::LeftButton);
    EXPECT_EQ(workspace->tab(), WorkspaceTab::tagging);
    EXPECT_EQ(noticeText(),
              "Reset the match to edit the board. Tags already made would be lost otherwise.");
    // The lock covers the board alone, so the statistics stay open to a match with tags.
    QTest::mouseClick(find<QToolButton>("tab-stats"), Qt::LeftButton);
    EXPECT_EQ(workspace->tab(), WorkspaceTab::stats);
    EXPECT_EQ(find<StatsView>("stats-view")->cellText(0, 1), "Kick in");
}

// The buttons are fetched once and checked after each step, so it is the same widgets that change
// their text and state.
TEST_F(Window, ToolbarButtonsFollowTheMatch)
{
    auto *whistle = find<QToolButton>("whistle");
    auto *exportAs = find<QToolButton>("export-register");
    auto *exportClips = find<QToolButton>("export-clips");
    EXPECT_EQ(whistle->text(), "Start [space]");
    EXPECT_EQ(whistle->toolTip(), "Start [space] (Space)");
    EXPECT_FALSE(exportAs->isEnabled());
    EXPECT_FALSE(exportClips->isEnabled());
    QTest::mouseClick(whistle, Qt::LeftButton);
    EXPECT_EQ(whistle->text(), "Pause [space]");
    // One tag is enough for the register export. The clip export also needs a video, which this
    // match lacks, so it stays disabled but still names its shortcut in the tooltip.
    type('s');
    EXPECT_TRUE(exportAs->isEnabled());
    EXPECT_FALSE(exportClips->isEnabled()) << "no video";
    EXPECT_EQ(exportClips->toolTip(), "Export clips (Ctrl+M)");
    EXPECT_EQ(find<QToolButton>("shortcuts-button")->toolTip(), "Shortcuts (Ctrl+Alt+K)");
}

// Covers a switch with the page on screen, then a second one while a dialog is open.
TEST_F(Window, SwitchingTheLanguageReresolvesTextsAndOpenDialogs)
{
    key(Qt::Key_Space);
    type('s');
    context->settings().chooseLocale(Language::id);
    EXPECT_EQ(find<QToolButton>("whistle")->text(), "Jeda [spasi]");
    EXPECT_EQ(find<QToolButton>("tab-stats")->text(), "Statistik");
    EXPECT_EQ(find<QLineEdit>("tag-search")->placeholderText(), "Cari tag");

    QString titleBefore;
    QString titleAfter;
    // The callback runs while the dialog is up, so the language changes under an open window and
    // its title can be read before and after.
    whenShown("note-dialog", [&](QWidget *dialog) {
        titleBefore = dialog->windowTitle();
        context->settings().chooseLocale(Language::en);
        titleAfter = dialog->windowTitle();
        // The spaces around the text are there on purpose: the saved note must come out trimmed,
        // as "late press".
        dialog->findChild<QPlainTextEdit *>("note-field")->setPlainText("  late press ");
        QTest::mouseClick(dialog->findChild<QPushButton *>("note-save"), Qt::LeftButton);
    });
    // Opens the dialog the callback above is waiting for. The titles and the note are checked once
    // it has been answered.
    workspace->editNote(event(0));
    EXPECT_EQ(titleBefore, "Catatan klip");
    EXPECT_EQ(titleAfter, "Clip note");
    EXPECT_EQ(event(0)->note, "late press");
}

// Picks clips by mouse, deletes the picked ones, then changes a remaining clip's tag through the
// context menu.
TEST_F(Window, ClipListPicksWithShiftAndCtrlAndOpensTheMenu)
{
    key(Qt::Key_Space);
    for (int i = 0; i < 4; ++i)
        type('s');
    auto *list = find<ClipList>("clip-list");
    auto *rows = list->findChild<QWidget *>("clip-rows");
    // The row's rectangle is in the list's coordinates, but the click goes to the inner widget
    // that holds the rows, so the point is mapped across. The offset of 30 and 10 moves it from
    // the row's corner to its inside.
    auto click = [&](int index, Qt::KeyboardModifiers modifiers) {
        const QRect rect = list->clipRowRect(event(index));
        ASSERT_TRUE(rect.isValid());
        QTest::mouseClick(
            rows, Qt::LeftButton, modifiers, rows->mapFrom(list, rect.topLeft() + QPoint(30, 10)));
    };
    click(0, Qt::NoModifier);
    EXPECT_EQ(workspace->selection().selected(), event(0));
    // The plain click on row 0 is where the range starts, so Shift on row 2 picks 0, 1 and 2. Ctrl
    // on row 1 then takes that one out, leaving two picked, and deleting them brings four clips
    // down to two.
    click(2, Qt::ShiftModifier);
    EXPECT_EQ(workspace->selection().picked().size(), 3u);
    EXPECT_TRUE(find<QWidget>("selection-bar")->isVisible());
    click(1, Qt::ControlModifier);
    EXPECT_EQ(workspace->selection().picked().size(), 2u);
    QTest::mouseClick(find<QPushButton>("picked-delete"), Qt::LeftButton);
    EXPECT_EQ(eventCount(), 2u);
    EXPECT_EQ(noticeText(), "2 clips deleted. Ctrl+Z to undo.");

    QMenu *menu = list->openClipMenu(event(0), QPoint(100, 100));
    QAction *toDef = nullptr;
    // The action is found by the data it carries, so the search does not depend on the language or
    // wording of the menu.
    for (QAction *action : menu->actions()) {
        if (action->data().toString() == "tag:DEF")
            toDef = action;
    }
    ASSERT_NE(toDef, nullptr);
    EXPECT_EQ(toDef->text(), "Change to Defending phase");
    toDef->trigger();
    EXPECT_EQ(event(0)->category, "DEF");
    // The menu was opened without waiting for a choice and the action was triggered directly, so
    // the test closes it itself.
    menu->close();
}

TEST_F(Window, ResetAsksAndTheRegisterExportShowsTheTags)
{
    key(Qt::Key_Space);
    type('s');
    QString shownText;
    // The text has to be copied inside the callback, because the same callback closes the dialog.
    whenShown("register-dialog", [&](QWidget *dialog) {
        shownText = dialog->findChild<QPlainTextEdit *>("register-text")->toPlainText();
        QTest::mouseClick(dialog->findChild<QPushButton *>("register-close"), Qt::LeftButton);
    });
    QTest::mouseClick(find<QToolButton>("export-register"), Qt::LeftButton);
    // Compared with the export function's own result, so this checks that the dialog shows that
    // text in full, not how the text is laid out.
    EXPECT_EQ(shownText, QString::fromStdString(registerExportText(workspace->matchRegister())));

    // The first answer is Cancel, and the tag must survive it. The second time a new callback
    // confirms, and the count drops from 1 to 0.
    whenShown("reset-dialog", [](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>("reset-cancel"), Qt::LeftButton);
    });
    QTest::mouseClick(find<QToolButton>("reset"), Qt::LeftButton);
    EXPECT_EQ(eventCount(), 1u);
    whenShown("reset-dialog", [](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>("reset-confirm"), Qt::LeftButton);
    });
    QTest::mouseClick(find<QToolButton>("reset"), Qt::LeftButton);
    EXPECT_EQ(eventCount(), 0u);
    EXPECT_EQ(noticeText(), "All tags deleted. Press Ctrl+Z to bring them back.");
}

// The clip already carries H1, which is added automatically. Clicking H1 therefore takes it off
// while GOAL is put on, and one label is left.
TEST_F(Window, TheLabelsDialogAnswerReachesTheClip)
{
    key(Qt::Key_Space);
    type('s');
    whenShown("labels-dialog", [](QWidget *dialog) {
        dialog->findChild<QToolButton *>("label-pick-GOAL")->click();
        dialog->findChild<QToolButton *>("label-pick-H1")->click();
        QTest::mouseClick(dialog->findChild<QPushButton *>("labels-save"), Qt::LeftButton);
    });
    workspace->editLabels(event(0));
    ASSERT_EQ(event(0)->descriptors.size(), 1u);
    EXPECT_EQ(event(0)->descriptors[0].id, "GOAL");
}

TEST_F(Window, TheShortcutListOpensWithTheBoardKeys)
{
    int columns = 0;
    whenShown("shortcuts-dialog", [&](QWidget *dialog) {
        // Read while the dialog is open. The cast relies on the widget of that name being a
        // ShortcutsDialog.
        columns = static_cast<ShortcutsDialog *>(dialog)->columnCount();
        QTest::mouseClick(dialog->findChild<QToolButton *>("shortcuts-close"), Qt::LeftButton);
    });
    type('?', Qt::ShiftModifier);
    EXPECT_EQ(columns, 3);
}

// Filters the list, clears the filter, then presses two rows and looks at the chips for the
// running tags.
TEST_F(Window, TheTagListFiltersAndPresses)
{
    auto *list = find<TagList>("tag-list");
    // Lower-case "sh" has to find SHOT, so the search ignores case.
    list->searchField()->setText("sh");
    EXPECT_EQ(list->shownIds(), QStringList({"SHOT"}));
    // The filter is cleared so that the rows for ATT and PP are back before they are clicked.
    // Setting the text from code does not move the focus, so the Space that follows reaches the
    // clock and not the search field.
    list->searchField()->setText("");
    key(Qt::Key_Space);
    QTest::mouseClick(list->findChild<QWidget *>("tag-row-ATT"), Qt::LeftButton);
    QTest::mouseClick(list->findChild<QWidget *>("tag-row-PP"), Qt::LeftButton);
    EXPECT_TRUE(workspace->matchRegister().isRunning("ATT"));
    auto *chips = list->findChild<RunningChips *>("running-chips");
    EXPECT_TRUE(chips->isVisible());
    // Lets pending layout work finish, since the names shown depend on the width the chips have
    // been given.
    QApplication::processEvents();
    EXPECT_EQ(chips->shownNames(), QStringList({"Attacking phase", "Powerplay 5x4"}))
        << "whole names where the chips have room";
}

} // namespace

namespace {

// Two lives of the window over one folder: the first makes two tags and is closed, the second has
// to find them again. The inner block destroys the first window and workspace before the second
// pair is built on the same file.
TEST(WindowLife, ReopensAfterTheFirstFrameAndSavesOnClose)
{
    TempAppFolder folder;
    AppContext context(folder.folder());
    {
        Workspace workspace(MatchStore(context.matchFilePath()));
        // Nothing has been saved yet. Waiting here means the reopen is over before the first tag
        // is made.
        QCoro::waitFor(workspace.reopenLastMatch());
        workspace.toggleClock();
        workspace.pressButton("SHOT");
        workspace.pressButton("ATT");
        auto *page = new WorkspacePage(workspace, context.settings());
        MainWindow window(
            new Shell(context.settings(), {{page, {"Tagging", "Tagging"}, {"", ""}}}, 0));
        // The wiring comes before show and close, so that it can act on both. Closing then saves
        // without any explicit call from the test.
        wireWindowLifecycle(window, workspace);
        window.show();
        window.close();
        EXPECT_TRUE(workspace.isClosed());
    }
    EXPECT_TRUE(folder.exists("match.json")) << "closing the window saved the match";

    // Nothing here asks this second workspace to reopen the match. That has to come from the
    // wiring, once the window has shown its first frame.
    Workspace workspace(MatchStore(context.matchFilePath()));
    auto *page = new WorkspacePage(workspace, context.settings());
    MainWindow window(new Shell(context.settings(), {{page, {"Tagging", "Tagging"}, {"", ""}}}, 0));
    wireWindowLifecycle(window, workspace);
    // The spy is set up before show, so the signal cannot be missed.
    QSignalSpy firstFrame(&window, &MainWindow::firstFrameShown);
    window.show();
    ASSERT_TRUE(firstFrame.wait(5000));
    // Polls up to 100 times 20 ms, about two seconds, and stops as soon as both tags are there.
    for (int i = 0; i < 100 && workspace.matchRegister().events().size() < 2; ++i)
        QTest::qWait(20); // the reopen reads the file on a worker thread
    EXPECT_EQ(workspace.matchRegister().events().size(), 2u);
    EXPECT_EQ(workspace.notices().text(Language::en), "Reopened your last match: 2 tags.");
    window.close();
}

} // namespace

namespace {

// Clicks the language buttons in the shell, then checks the stored choice and the labels on
// screen.
TEST(WindowShell, TheLanguageSwitchStoresTheChoiceAndTheBannerNamesTestPages)
{
    TempAppFolder folder;
    AppContext context(folder.folder());
    auto *tagging = new QWidget;
    auto *test = new QWidget;
    // Each page comes with two pairs of texts, English first and Indonesian second. The pair left
    // empty belongs to the ordinary page.
    Shell shell(context.settings(),
                {{tagging, {"Tagging", "Tagging"}, {"", ""}},
                 {test, {"Playback test", "Uji putar video"}, {"Exact seeks", "Seek presisi"}}},
                0);
    shell.show();
    auto *english = shell.findChild<QToolButton *>("lang.en");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->toolTip(), "English");
    QTest::mouseClick(english, Qt::LeftButton);
    EXPECT_EQ(context.settings().locale(), Language::en);
    // The file is compared as a whole, so the choice must be on disk right after the click and be
    // the only thing stored.
    EXPECT_EQ(folder.readFile("settings.json"), QByteArray(R"({"locale":"en"})"));

    shell.showPage(1);
    QStringList texts;
    // Hidden labels are passed over, so a text counts only if the user could see it.
    for (QLabel *label : shell.findChildren<QLabel *>()) {
        if (label->isVisible())
            texts << label->text();
    }
    EXPECT_TRUE(texts.contains("TECHNICAL TEST 1"));
    EXPECT_TRUE(texts.contains("Playback test"));
    QTest::mouseClick(shell.findChild<QToolButton *>("lang.id"), Qt::LeftButton);
    // The list holds copies of the old texts, so it is emptied and gathered again after the
    // switch.
    texts.clear();
    for (QLabel *label : shell.findChildren<QLabel *>()) {
        if (label->isVisible())
            texts << label->text();
    }
    EXPECT_TRUE(texts.contains("UJI TEKNIS 1"));
    EXPECT_TRUE(texts.contains("Uji putar video"));
}

} // namespace

namespace {

// Runs the question twice, once confirmed and once cancelled, and reads it in both languages while
// it is open.
TEST(KickOffDialog, AsksWithTheTimeAndTheTagCountInBothLanguages)
{
    TempAppFolder folder;
    AppContext context(folder.folder());
    context.settings().chooseLocale(Language::en);
    // One round: the tag count handed to the dialog, whether the test confirms, and the English
    // text expected.
    struct Case
    {
        int tags;
        bool move;
        const char *body;
    };
    // The counts 1 and 12 cover the singular and the plural wording, and between them both buttons
    // are pressed.
    const Case cases[] = {
        {1, true, "The existing tag moves with it so they line up with the video."},
        {12, false, "The 12 existing tags move with it so they line up with the video."},
    };
    for (const Case &c : cases) {
        QString title;
        QString body;
        QString indonesian;
        whenShown("kick-off-dialog", [&](QWidget *dialog) {
            title = dialog->windowTitle();
            // The question's text is recognised by its word wrap. If several labels wrapped, the
            // last one found would be kept.
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->wordWrap())
                    body = label->text();
            }
            context.settings().chooseLocale(Language::id);
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->wordWrap())
                    indonesian = label->text();
            }
            // Back to English before the answer, so the next round starts in the language its
            // expected text is written in.
            context.settings().chooseLocale(Language::en);
            QTest::mouseClick(
                dialog->findChild<QPushButton *>(c.move ? "kick-off-move" : "kick-off-cancel"),
                Qt::LeftButton);
        });
        // 187,900,000 microseconds are 187.9 seconds, or 3 minutes and 7.9 seconds. The title says
        // 3:07, so the fraction is cut off and not rounded up to 3:08.
        const bool answer = EditorDialogs::confirmKickOff(
            nullptr, context.settings(), Micros{187'900'000}, c.tags);
        EXPECT_EQ(answer, c.move);
        EXPECT_EQ(title, "Move kick-off to 3:07?");
        EXPECT_EQ(body, c.body);
        // The Indonesian sentence is the same for one tag and for twelve; only the number changes.
        EXPECT_EQ(indonesian,
                  QStringLiteral("%1 tag yang sudah ada ikut pindah supaya pas dengan video.")
                      .arg(c.tags));
    }
}

} // namespace
