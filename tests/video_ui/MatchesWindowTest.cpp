// The match library as the analyst meets it in the whole program (its pages need OpenGL): the
// toolbar's match menu, the Matches page on the rail, and tagging on in whichever match was opened.
// Keys go wherever the window's focus is after the clicks.
#include "app/ui/MainWindow.h"
#include "app/ui/Shell.h"
#include "library/MatchDesk.h"
#include "program/Program.h"
#include "support/DisplayFocus.h"
#include "support/ProgramWindow.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"

#include <QCoroTask>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Drives the running program by clicking widgets found by object name and sending keys to the
// focused one, then checks both the widgets and the register and match desk behind them. A handler
// for a dialog or menu is registered before the click or key that opens it, since it has to be in
// place when the popup shows. Switching matches takes time, so waitForOpen stands between a switch
// and the checks that follow; it also gets the keyboard back for the next keys.
class MatchesWindow : public ProgramWindow
{
protected:
    // Searches the whole child tree of the main window, hidden widgets included, and gives null
    // when no child has both that name and type T. click checks for null, but callers that use the
    // result directly count on the widget being there.
    template<class T = QWidget>
    T *find(const char *name)
    {
        return program->window().findChild<T *>(QString::fromLatin1(name));
    }
    // A failed ASSERT in a void helper leaves only the helper: the test is marked failed but runs
    // on with its next line.
    void click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    void type(const char *keys)
    {
        for (const char *k = keys; *k; ++k) {
            // The focus is looked up again for each key, because a key may itself move the focus.
            QWidget *holder = QApplication::focusWidget();
            ASSERT_NE(holder, nullptr) << "no widget holds the keyboard";
            QTest::keyClick(holder, *k);
        }
    }
    // Tags with the whistle and the board's keys.
    void tag(const char *keys)
    {
        // The click comes before type because it settles which widget holds the keyboard. Each s
        // then adds one event to the open match: tag("ss") on an empty match gives 2, and a later
        // tag("s") gives 3.
        click(find<QToolButton>("whistle"));
        type(keys);
        click(find<QToolButton>("whistle"));
    }
    // Picks an entry of the toolbar's match menu.
    void fromMatchesMenu(const char *entry)
    {
        whenShown(QStringLiteral("matches-menu-list"), [entry](QWidget *menu) {
            // The action is found while the menu is still up, and the menu is closed before the
            // null check, so a missing entry fails the test without leaving an open menu behind.
            auto *action = menu->findChild<QAction *>(QString::fromLatin1(entry));
            menu->close();
            ASSERT_NE(action, nullptr) << entry;
            // The zero timer runs the action from the event loop after this handler has returned.
            // Triggered directly, an entry such as matches-new would open its dialog from inside
            // the menu's own handler.
            QTimer::singleShot(0, action, &QAction::trigger);
        });
        click(find<QToolButton>("matches-menu"));
    }
    // Fills in and confirms the match dialog once it shows.
    void answerMatchDialog(const QString &name, const QString &opponent = {})
    {
        // Both strings are captured by value because the handler runs after this function has
        // returned and its arguments may be gone.
        whenShown(QStringLiteral("match-dialog"), [name, opponent](QWidget *dialog) {
            auto *nameField = child<QLineEdit>(dialog, "match-name");
            // Typing replaces selected text. Without this the new name would be mixed into one
            // already in the field, as when renaming. The opponent field is not selected, so an
            // empty opponent leaves it as it was.
            nameField->selectAll();
            QTest::keyClicks(nameField, name);
            QTest::keyClicks(child<QLineEdit>(dialog, "match-opponent"), opponent);
            QTest::mouseClick(child<QPushButton>(dialog, "match-confirm"), Qt::LeftButton);
        });
    }
    bool waitForOpen(const QString &name)
    {
        // All three conditions must hold in the same poll, since the name alone does not show that
        // the switch and the reopening are over. If they don't hold within qWaitFor's default
        // time, the result is false and the window is not activated.
        const bool open = QTest::qWaitFor([&] {
            return program->matchDesk().openInfo().name == name && !workspace().isReopening()
                   && !program->matchDesk().isSwitching();
        });
        return open && activeAgain();
    }
    // The analyst types on once the window is active again after a dialog. Xvfb has no window
    // manager to give it back. The display's focus decides: the widgets' notion of the active
    // window can outlast it.
    bool activeAgain() { return activateAsWindowManager(program->window().windowHandle()); }
    // A key to whatever holds the keyboard in the active window, as a real keyboard's goes.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Activation comes before the focus lookup, because focusWidget can be null while no
        // window of the program is active.
        ASSERT_TRUE(activeAgain());
        QWidget *holder = QApplication::focusWidget();
        ASSERT_NE(holder, nullptr) << "no widget holds the keyboard";
        QTest::keyClick(holder, key, modifiers);
    }
    QTreeWidgetItem *listed(const QString &name)
    {
        // Matches by the start of the name, case included, and returns the first hit in the
        // current sort order, hidden rows too. "Cup" would fit both "Cup 1" and "Cup 2", so
        // callers pass enough to single out a row. They look the row up again after a change
        // instead of keeping the pointer.
        auto *list = find<QTreeWidget>("library-list");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).startsWith(name))
                return list->topLevelItem(i);
        return nullptr;
    }
    void clickRow(QTreeWidget *list, QTreeWidgetItem *item)
    {
        ASSERT_NE(item, nullptr);
        // visualItemRect is in viewport coordinates, so the click must go to the viewport; sent to
        // the tree itself it would be off by the header's height.
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    int visibleRows()
    {
        auto *list = find<QTreeWidget>("library-list");
        int shown = 0;
        // topLevelItemCount includes hidden rows, so a filtered list has to be counted row by row.
        // Scrolling makes no difference to this count.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown += list->topLevelItem(i)->isHidden() ? 0 : 1;
        return shown;
    }
};

TEST_F(MatchesWindow, ANewMatchFromTheMenuThenBackThroughThePageAndTheKeysTagTheOpenMatch)
{
    tag("ss");
    ASSERT_EQ(workspace().matchRegister().events().size(), 2u);
    // Kept because the first match is later found in the list by this name, after another match
    // has become the open one.
    const QString first = program->matchDesk().openInfo().name;

    // Registered before the menu is used, as the menu entry is what brings the dialog up.
    answerMatchDialog(QStringLiteral("Away at Bintang"), QStringLiteral("Liga Futsal"));
    fromMatchesMenu("matches-new");
    ASSERT_TRUE(waitForOpen(QStringLiteral("Away at Bintang")));
    EXPECT_EQ(program->shell().pageIndex(), ProgramPage::tagging);
    EXPECT_TRUE(find<QToolButton>("matches-menu")->text().startsWith("Away at Bintang"));
    EXPECT_TRUE(workspace().matchRegister().events().empty());
    tag("s");
    EXPECT_EQ(workspace().matchRegister().events().size(), 1u) << "the keys reach the new match";

    click(find<QToolButton>("page-button-1"));
    ASSERT_EQ(program->shell().pageIndex(), ProgramPage::matches);
    auto *list = find<QTreeWidget>("library-list");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(listed(QStringLiteral("Away at Bintang"))->text(3), "1");
    EXPECT_EQ(listed(QStringLiteral("Away at Bintang"))->text(2), "Liga Futsal");
    EXPECT_EQ(listed(QStringLiteral("Away at Bintang"))->toolTip(0), "open now");
    EXPECT_FALSE(listed(QStringLiteral("Away at Bintang"))->icon(0).isNull()) << "marked as open";

    // The lower-case word has to find "Away at Bintang", so the search ignores case. The next keys
    // are added to it, making "bintangzz", which fits no row.
    click(find<QLineEdit>("library-search"));
    type("bintang");
    EXPECT_EQ(visibleRows(), 1);
    auto *empty = find<QLabel>("library-empty");
    EXPECT_FALSE(empty->isVisible());
    type("zz");
    EXPECT_EQ(visibleRows(), 0);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->parentWidget(), list->viewport()) << "the words sit where the rows would";
    // Clearing from code still emits textChanged, so the filter runs as it does for typing.
    find<QLineEdit>("library-search")->clear();
    EXPECT_EQ(visibleRows(), 2);
    EXPECT_FALSE(empty->isVisible());

    EXPECT_FALSE(find<QPushButton>("library-delete")->isEnabled());
    clickRow(list, listed(first));
    ASSERT_TRUE(find<QPushButton>("library-open")->isEnabled());
    click(find<QPushButton>("library-open"));
    ASSERT_TRUE(waitForOpen(first));
    EXPECT_EQ(program->shell().pageIndex(), ProgramPage::tagging)
        << "the opened match is shown for tagging";
    // The two tags made before the switch come back with their match, without the one made in the
    // other match. The next tag makes 3 here, while the other match must still have 1 when it is
    // reopened.
    EXPECT_EQ(workspace().matchRegister().events().size(), 2u);
    tag("s");
    EXPECT_EQ(workspace().matchRegister().events().size(), 3u);

    // The menu offers the match just left.
    fromMatchesMenu("matches-recent-0");
    ASSERT_TRUE(waitForOpen(QStringLiteral("Away at Bintang")));
    EXPECT_EQ(workspace().matchRegister().events().size(), 1u);
}

TEST_F(MatchesWindow, RenameDuplicateDeleteAndRestoreOnThePage)
{
    tag("s");
    click(find<QToolButton>("page-button-1"));
    auto *list = find<QTreeWidget>("library-list");
    // The program starts with a single match, so row 0 is the open one that was just tagged.
    clickRow(list, list->topLevelItem(0));

    answerMatchDialog(QStringLiteral("Final vs Garuda"));
    // The checks follow without a wait, so the dialog must be answered and the list updated by the
    // time this click returns.
    click(find<QPushButton>("library-rename"));
    ASSERT_NE(listed(QStringLiteral("Final vs Garuda")), nullptr);
    EXPECT_TRUE(find<QToolButton>("matches-menu")->text().startsWith("Final vs Garuda"));

    clickRow(list, listed(QStringLiteral("Final vs Garuda")));
    click(find<QPushButton>("library-duplicate"));
    ASSERT_NE(listed(QStringLiteral("Final vs Garuda (copy)")), nullptr);
    EXPECT_EQ(listed(QStringLiteral("Final vs Garuda (copy)"))->text(3), "1");
    // The notice floats over the page's foot: as it goes, the buttons stay under the pointer.
    auto *duplicate = find<QPushButton>("library-duplicate");
    // Measured in window coordinates, so a shift of any parent between the button and the window
    // shows up too, not only a move within its own parent.
    const auto where = [duplicate] {
        return duplicate->mapTo(duplicate->window(), QPoint());
    };
    ASSERT_TRUE(find<QLabel>("library-notice")->isVisible());
    const QPoint withNotice = where();
    workspace().notices().dismiss();
    // Layout changes are handled through posted events. Measuring before they are processed could
    // miss a shift caused by the notice going away.
    QApplication::processEvents();
    ASSERT_FALSE(find<QLabel>("library-notice")->isVisible());
    EXPECT_EQ(where(), withNotice) << "a notice moves nothing on the page";

    clickRow(list, listed(QStringLiteral("Final vs Garuda (copy)")));
    click(find<QPushButton>("library-delete"));
    EXPECT_EQ(listed(QStringLiteral("Final vs Garuda (copy)")), nullptr);
    EXPECT_TRUE(find<QLabel>("library-notice")->text().startsWith("Final vs Garuda (copy) moved"));
    auto *trash = find<QTreeWidget>("library-trash");
    auto *trashToggle = find<QToolButton>("library-trash-toggle");
    ASSERT_TRUE(trashToggle->isVisible());
    EXPECT_FALSE(trash->isVisible()) << "the trash is folded to its one line";
    EXPECT_TRUE(trashToggle->text().endsWith(QStringLiteral("· 1")));
    click(trashToggle);
    ASSERT_TRUE(trash->isVisible());
    ASSERT_EQ(trash->topLevelItemCount(), 1);
    clickRow(trash, trash->topLevelItem(0));
    click(find<QPushButton>("library-restore"));
    EXPECT_NE(listed(QStringLiteral("Final vs Garuda (copy)")), nullptr);
    EXPECT_FALSE(trash->isVisible());
}

// The list is worked from the keyboard as a file list is: after a click on a row, Delete moves
// the match to the trash and picks the next row, Ctrl+Z brings it back, F2 renames.
TEST_F(MatchesWindow, DeleteUndoAndRenameByKeysOnTheList)
{
    tag("s");
    // Each new match becomes the open one, so after the loop "Cup 2" is open, and "Cup 1" can be
    // deleted.
    for (const char *name : {"Cup 1", "Cup 2"}) {
        answerMatchDialog(QString::fromLatin1(name));
        fromMatchesMenu("matches-new");
        ASSERT_TRUE(waitForOpen(QString::fromLatin1(name)));
    }
    click(find<QToolButton>("page-button-1"));
    auto *list = find<QTreeWidget>("library-list");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    clickRow(list, listed(QStringLiteral("Cup 1")));
    const int place = list->indexOfTopLevelItem(listed(QStringLiteral("Cup 1")));

    press(Qt::Key_Delete);
    EXPECT_EQ(listed(QStringLiteral("Cup 1")), nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    ASSERT_NE(list->currentItem(), nullptr) << "the next row is picked";
    // The row after the deleted one moves up into its place, unless the deleted row was the last.
    // With two rows left, place 0 expects 0, place 1 expects 1 and place 2 also expects 1.
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()),
              std::min(place, list->topLevelItemCount() - 1));

    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(listed(QStringLiteral("Cup 1")), nullptr) << "Ctrl+Z restores what Delete moved";
    EXPECT_EQ(program->matchDesk().library().trash().size(), 0u);
    EXPECT_EQ(program->matchDesk().openInfo().name, "Cup 2") << "the open match stays open";

    clickRow(list, listed(QStringLiteral("Cup 1")));
    answerMatchDialog(QStringLiteral("Cup semi-final"));
    press(Qt::Key_F2);
    EXPECT_NE(listed(QStringLiteral("Cup semi-final")), nullptr);

    clickRow(list, listed(QStringLiteral("Cup 2")));
    press(Qt::Key_Delete);
    EXPECT_NE(listed(QStringLiteral("Cup 2")), nullptr) << "the open match is never deleted";
}

// Columns sort by what they hold: tags as numbers, the date newest first by default.
TEST_F(MatchesWindow, ColumnsSortByTheirMeaningAndTheDateComesNewestFirst)
{
    tag("s");
    answerMatchDialog(QStringLiteral("Ten tags"));
    fromMatchesMenu("matches-new");
    ASSERT_TRUE(waitForOpen(QStringLiteral("Ten tags")));
    tag("ssssssssss");
    click(find<QToolButton>("page-button-1"));
    auto *list = find<QTreeWidget>("library-list");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(list->topLevelItem(0)->text(0).startsWith("Ten tags"))
        << "the match changed last comes first on the same day";

    auto *header = list->header();
    // Clicks the middle of the section, away from its edges, where a press would start resizing
    // the column instead of sorting.
    const auto clickHeader = [header](int column) {
        QTest::mouseClick(
            header->viewport(),
            Qt::LeftButton,
            {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                   header->height() / 2));
    };
    const int tagsColumn = 3;
    clickHeader(tagsColumn);
    const auto tagsAt = [list, tagsColumn](int row) {
        return list->topLevelItem(row)->text(tagsColumn).toInt();
    };
    // The direction of the first click is read from the header, not assumed. Ascending must give 1
    // then 10, descending 10 then 1, and the second click must turn the order round.
    const bool ascending = header->sortIndicatorOrder() == Qt::AscendingOrder;
    EXPECT_EQ(tagsAt(0) < tagsAt(1), ascending) << "10 sorts after 1, not before 2";
    clickHeader(tagsColumn);
    EXPECT_EQ(tagsAt(0) < tagsAt(1), !ascending);
}

TEST_F(MatchesWindow, AnEarlierVersionChosenOnThePageComesBackAndUndoTakesItBack)
{
    tag("ss");
    const QString id = program->matchDesk().openInfo().id;
    // The autosave's next write keeps the first version of the changed match.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program->matchDesk().versions(id).empty(); }, 5000));
    // Made only once a version has been kept, so that version has 2 tags while the open match has
    // 3. The difference tells a restore from no change.
    tag("s");
    ASSERT_EQ(workspace().matchRegister().events().size(), 3u);

    click(find<QToolButton>("page-button-1"));
    auto *list = find<QTreeWidget>("library-list");
    clickRow(list, list->topLevelItem(0));
    whenShown(QStringLiteral("versions-dialog"), [this](QWidget *dialog) {
        auto *versions = child<QTreeWidget>(dialog, "versions-list");
        ASSERT_EQ(versions->topLevelItemCount(), 1);
        EXPECT_EQ(versions->topLevelItem(0)->text(1), "2 tags");
        clickRow(versions, versions->topLevelItem(versions->topLevelItemCount() - 1));
        QTest::mouseClick(child<QPushButton>(dialog, "versions-restore"), Qt::LeftButton);
    });
    // The restore runs on from the dialog, so the test waits for the tagging page to show before
    // it counts the events.
    click(find<QPushButton>("library-versions"));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return program->shell().pageIndex() == ProgramPage::tagging; }));
    EXPECT_EQ(workspace().matchRegister().events().size(), 2u);
    // Ctrl+Z where the keyboard is after the restore, once the window is active again after the
    // dialog.
    ASSERT_TRUE(activeAgain());
    QWidget *holder = QApplication::focusWidget();
    ASSERT_NE(holder, nullptr);
    // A single undo must reverse the whole restore, taking the match from 2 events back to 3.
    QTest::keyClick(holder, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(workspace().matchRegister().events().size(), 3u);
}

TEST_F(MatchesWindow, ExportAsOffersTheEditListAndCsvBesideTheTagList)
{
    tag("ss");
    QStringList offered;
    whenShown(QStringLiteral("register-dialog"), [&offered](QWidget *dialog) {
        // A button that is missing or hidden is left out of the list, so the comparison below
        // fails and shows what was offered. The order is that of these names, not of the buttons
        // on screen.
        for (const char *name : {"register-save-xml", "register-save-csv"})
            if (auto *button = child<QPushButton>(dialog, name); button && button->isVisible())
                offered << button->text();
        QTest::mouseClick(child<QPushButton>(dialog, "register-close"), Qt::LeftButton);
    });
    click(find<QToolButton>("export-register"));
    EXPECT_EQ(offered, (QStringList{"Save as XML…", "Save as CSV…"}));
}

TEST_F(MatchesWindow, UnreadableLibraryFilesAreNamedOnThePageAndLeftAlone)
{
    // Two different refusals: the first file is cut-off JSON, the second is well-formed but has a
    // version number the program does not accept. Both are written after the program has started,
    // so the page must pick them up when it is opened.
    folder.writeFile("matches/broken.match.json", "{\"version\":1,");
    folder.writeFile("matches/future.match.json", R"({"version":3,"board":{},"events":[]})");
    click(find<QToolButton>("page-button-1"));
    auto *problems = find<QLabel>("library-problems");
    ASSERT_TRUE(problems->isVisible());
    EXPECT_TRUE(problems->text().contains("broken.match.json in the library cannot be read"));
    EXPECT_TRUE(problems->text().contains("future.match.json was saved by a newer Kavrin"));
    EXPECT_EQ(folder.readFile("matches/broken.match.json"), "{\"version\":1,");
}

// Files to share are saved where the analyst keeps the match's video, not in the program's folder.
TEST_F(MatchesWindow, TheExportDialogStartsInTheFolderOfTheLastVideo)
{
    const QString video
        = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"));
    QCoro::waitFor(workspace().loadVideo(video));
    ASSERT_TRUE(workspace().hasVideo());
    click(find<QToolButton>("page-button-1"));
    auto *list = find<QTreeWidget>("library-list");
    clickRow(list, list->topLevelItem(0));
    QString startedIn;
    // Both handlers are in place before the click, because the menu's entry leads straight to the
    // file dialog. The folder is read before the dialog is rejected, and rejecting it means no
    // file is chosen.
    whenShownWidget<QFileDialog>([&startedIn](QFileDialog *dialog) {
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
    });
    whenShown(QStringLiteral("library-export-menu"), [](QWidget *menu) {
        auto *action = menu->findChild<QAction *>(QStringLiteral("library-export-match"));
        menu->close();
        ASSERT_NE(action, nullptr);
        QTimer::singleShot(0, action, &QAction::trigger);
    });
    click(find<QPushButton>("library-export"));
    // The deferred menu action may open the file dialog after the click has returned. The folder's
    // name doubles as the sign that the dialog was seen, as it is empty until then.
    ASSERT_TRUE(QTest::qWaitFor([&startedIn] { return !startedIn.isEmpty(); }, 10'000));
    EXPECT_EQ(startedIn, QFileInfo(video).absolutePath());
}

} // namespace
