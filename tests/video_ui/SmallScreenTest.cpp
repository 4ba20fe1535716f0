// The program on a small laptop screen (ctest runs these on a 1024x600 display) and in the longer
// language: the toolbar's labels show whole or not at all (icons with the label in the tooltip),
// and every dialog the analyst can open keeps itself and its buttons on the screen.
#include "app/Settings.h"
#include "library/MatchDesk.h"
#include "support/ProgramWindow.h"
#include "support/UiHelpers.h"
#include "workspace/ui/EditorDialogs.h"
#include "workspace/ui/WorkspacePage.h"

#include <QApplication>
#include <QCoroTask>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Helpers over the running program that the base fixture supplies as `program`. Widgets are looked
// up by object name, so these names are part of what the tests rely on: renaming a button, page or
// dialog in the interface breaks the lookup here.
class SmallScreen : public ProgramWindow
{
protected:
    // The toolbar's buttons as they are drawn now.
    std::vector<QToolButton *> toolbarButtons()
    {
        std::vector<QToolButton *> buttons;
        for (QToolButton *button : program->taggingPage()
                                       .findChild<QWidget *>("toolbar")
                                       ->findChildren<QToolButton *>()) {
            // findChildren goes through the whole widget tree and returns hidden buttons too.
            // Their widths say nothing about what the analyst sees, so they are left out.
            if (button->isVisible())
                buttons.push_back(button);
        }
        return buttons;
    }
    void showAt(QSize size, Language language)
    {
        program->context().settings().chooseLocale(language);
        // A maximized window has to return to its normal state before resize can give it the
        // requested size.
        program->window().showNormal();
        program->window().resize(size);
        // Handling the language change and the resize can post further layout work. The second
        // pass gives that work a turn, so that widths are measured on the settled toolbar.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    template<class T = QWidget>
    T *find(const char *name)
    {
        // Null when the window has no descendant with both this name and this type.
        return program->window().findChild<T *>(QString::fromLatin1(name));
    }
    // Opens a dialog as `open` does, checks that it and its buttons lie on the screen, closes it.
    void expectOnScreen(const char *dialogName, const std::function<void()> &open)
    {
        SCOPED_TRACE(dialogName);
        bool checked = false;
        // The check is registered before open() runs, because a dialog with its own event loop
        // keeps open() from returning until it is closed. The check therefore runs while the
        // dialog is up and has to close it itself.
        whenShown(QString::fromLatin1(dialogName), [&checked](QWidget *dialog) {
            QApplication::processEvents();
            // The available area leaves out space that the desktop reserves, and frameGeometry
            // includes the title bar and borders, so the whole window has to fit and not just its
            // contents.
            const QRect screen = dialog->screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(dialog->frameGeometry()))
                << "the dialog is " << dialog->width() << "x" << dialog->height();
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                // A button inside a scrolling body is reached by scrolling.
                bool scrolls = false;
                // Walks from the button's parent up to the dialog. One scroll area anywhere on
                // that path is enough to exempt the button from the position and width checks.
                for (QWidget *up = button->parentWidget(); up && up != dialog;
                     up = up->parentWidget())
                    scrolls = scrolls || qobject_cast<QScrollArea *>(up);
                if (!button->isVisible() || scrolls)
                    continue;
                SCOPED_TRACE(button->text().toStdString());
                // Both rectangles are in global coordinates. On a screen 600 high, a 24 px high
                // button whose top is at y = 590 covers rows 590 to 613 and fails, since the last
                // row is 599.
                EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint()), button->size())));
                EXPECT_GE(button->width(), button->minimumSizeHint().width()) << "nothing is cut";
            }
            // Set only after every button has been looked at, so the wait below cannot succeed on
            // a dialog that never appeared.
            checked = true;
            // reject() ends a modal dialog as a cancel does, which lets a blocked open() return. A
            // widget that is no QDialog has only close().
            if (auto *modal = qobject_cast<QDialog *>(dialog))
                modal->reject();
            else
                dialog->close();
        });
        open();
        // For dialogs that open() shows without blocking, this wait runs the event loop in which
        // the check happens. A failed ASSERT leaves only this helper: the test goes on with the
        // next dialog.
        ASSERT_TRUE(QTest::qWaitFor([&checked] { return checked; }, 10'000));
    }
    void click(const char *name)
    {
        auto *widget = find(name);
        // Stops a missing widget from reaching mouseClick. As in expectOnScreen, the failure ends
        // only the helper.
        ASSERT_NE(widget, nullptr) << name;
        QTest::mouseClick(widget, Qt::LeftButton);
    }
};

TEST_F(SmallScreen, ToolbarLabelsShowWholeOrAsIconsWithTheirTooltips)
{
    for (const Language language : {Language::en, Language::id}) {
        SCOPED_TRACE(language == Language::en ? "English" : "Indonesian");
        showAt({1024, 600}, language);
        const auto buttons = toolbarButtons();
        // Without a lower bound, an empty toolbar would pass, because the loop below would check
        // nothing.
        ASSERT_GE(buttons.size(), 8u);
        for (QToolButton *button : buttons) {
            SCOPED_TRACE(button->objectName().toStdString());
            // sizeHint follows the button's current style, so the same comparison holds for an
            // icon alone and for an icon with its label. The test leaves open which of the two is
            // used at this width.
            EXPECT_GE(button->width(), button->sizeHint().width()) << "nothing is cut";
            EXPECT_FALSE(button->toolTip().isEmpty()) << "an icon says what it does";
        }

        showAt({1600, 900}, language);
        // The buttons are collected afresh, since the set that is visible may differ at the new
        // size.
        for (QToolButton *button : toolbarButtons()) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << "room to spare";
            EXPECT_GE(button->width(), button->sizeHint().width());
        }
    }
}

TEST_F(SmallScreen, EveryDialogAndItsButtonsStayOnTheScreen)
{
    const QSize screen = program->window().screen()->size();
    // On a taller screen an oversized dialog would fit and the test would prove nothing, so it
    // stops here instead of passing.
    ASSERT_LE(screen.height(), 600) << "run on a 1024x600 display, as ctest does";
    QCoro::waitFor(workspace().loadVideo(
        QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"))));
    ASSERT_TRUE(workspace().hasVideo());
    QCoro::waitFor(workspace().markKickOff());
    // The seek comes after each press: SHOT is tagged before the first seek, ATT and PP at match
    // time 8 s. The register then holds tags when the export, reel and register dialogs open.
    for (const char *button : {"SHOT", "ATT", "PP"}) {
        workspace().pressButton(QString::fromLatin1(button));
        QCoro::waitFor(workspace().seekToMatchTime(std::chrono::seconds(8)));
    }
    for (const Language language : {Language::en, Language::id}) {
        SCOPED_TRACE(language == Language::en ? "English" : "Indonesian");
        program->context().settings().chooseLocale(language);
        program->window().showMaximized();
        QApplication::processEvents();
        QWidget *window = &program->window();
        Settings &settings = program->context().settings();

        expectOnScreen("clip-export", [this] { click("export-clips"); });
        expectOnScreen("reel-dialog", [this] { click("reel-report"); });
        expectOnScreen("record-dialog", [this] { click("record"); });
        expectOnScreen("shortcuts-dialog", [this] { click("shortcuts-button"); });
        expectOnScreen("register-dialog", [this] { click("export-register"); });
        // The note and labels dialogs are called directly with the main window as parent, so no
        // clip has to be picked in the interface first.
        expectOnScreen("note-dialog",
                       [&] { EditorDialogs::askNote(window, settings, QStringLiteral("note")); });
        expectOnScreen("labels-dialog", [&] {
            EditorDialogs::askLabels(window, settings, workspace().board(), {});
        });
        expectOnScreen("match-dialog", [this] {
            // Two waits are pending at once here: the outer one for the dialog and this one for
            // the menu that leads to it. The action is triggered through a zero timer, so the
            // dialog opens from the event loop after this callback has returned, not from inside
            // the menu's own handling.
            whenShown(QStringLiteral("matches-menu-list"), [](QWidget *menu) {
                auto *action = menu->findChild<QAction *>(QStringLiteral("matches-new"));
                menu->close();
                QTimer::singleShot(0, action, &QAction::trigger);
            });
            click("matches-menu");
        });
        click("page-button-1");
        auto *list = find<QTreeWidget>("library-list");
        ASSERT_GT(list->topLevelItemCount(), 0);
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the tree widget. It picks the first match before its versions are asked for.
        QTest::mouseClick(list->viewport(),
                          Qt::LeftButton,
                          {},
                          list->visualItemRect(list->topLevelItem(0)).center());
        expectOnScreen("versions-dialog", [this] { click("library-versions"); });
        for (QPushButton *button : find("matches-page")->findChildren<QPushButton *>()) {
            if (!button->isVisible())
                continue;
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_GE(button->width(), button->minimumSizeHint().width())
                << "the Matches page cuts no word";
        }
        // Back to the first page, because the next language's round begins with buttons on that
        // page.
        click("page-button-0");
    }
}

} // namespace
