// Resizing, hiding and showing the panes of the real tagging page, and what "layout.json" holds
// after each.
#include "app/AppContext.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"
#include "workspace/ui/clips/ClipList.h"
#include "workspace/ui/clips/TagList.h"
#include "workspace/ui/layout/HiddenPaneBar.h"
#include "workspace/ui/layout/PaneDivider.h"
#include "workspace/ui/timeline/TimelinePane.h"

#include <QCoroTask>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Opens the tagging page at a fixed size, moves, folds and restores its panes by mouse, menu or
// layout calls, and compares pane sizes and the saved layout text. Each test calls open() itself,
// so a stored layout can be written beforehand. The context lasts for the whole test, the
// workspace takes its layout store from it, and the page works on that workspace. Many expected
// numbers are pixels that hold only for this window size and the default widths.
class PaneLayoutWidget : public testing::Test
{
protected:
    void SetUp() override
    {
        context = std::make_unique<AppContext>(folder.folder());
        context->settings().chooseLocale(Language::en);
    }
    void open()
    {
        workspace = std::make_unique<Workspace>(MatchStore(context->matchFilePath()));
        // The store is attached before the page is built, so the page is laid out from the saved
        // values at once.
        workspace->paneLayout().setStore(context->layoutStore());
        // Reopening is a coroutine; waiting here lets it finish before the page uses the
        // workspace.
        QCoro::waitFor(workspace->reopenLastMatch());
        page = std::make_unique<WorkspacePage>(*workspace, context->settings());
        page->resize(1400, 800);
        page->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The page holds a reference to the workspace, so it has to go first.
        page.reset();
        workspace.reset();
    }

    std::string layoutFile() const
    {
        // "none" stands for a file that cannot be opened, which lets a test tell that nothing has
        // been saved yet.
        QFile file(context->layoutStore().path());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("none");
    }
    template<class T = QWidget>
    T *named(const char *name) const
    {
        return page->findChild<T *>(QString::fromLatin1(name));
    }
    static QPointF middleOf(QWidget *widget) { return QRectF(widget->rect()).center(); }

    TempAppFolder folder;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<WorkspacePage> page;
};

TEST_F(PaneLayoutWidget, DraggingTheTagListFarLeftHidesItAndItsBarBringsItBack)
{
    open();
    auto *divider = named<PaneDivider>("tags-divider");
    ASSERT_NE(divider, nullptr);
    // The stored width covers the list and its divider together, so both are added to reach 220.
    EXPECT_EQ(page->tagList()->width() + divider->width(), 220);
    // Moving 130 to the left would leave 220 - 130 = 90, and at that width the pane folds away
    // instead of shrinking.
    dragMouse(divider, middleOf(divider), middleOf(divider) - QPointF(130, 0), 5);
    QApplication::processEvents();
    EXPECT_FALSE(page->tagList()->isVisible());
    auto *bar = named<HiddenPaneBar>("tags-hidden-bar");
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), 26);
    // The file keeps left at 220 although the pane is folded, so showing it again can restore the
    // old width.
    EXPECT_EQ(layoutFile(),
              R"({"left":220.0,"right":250.0,"video":0.5555555555555556,)"
              R"("folded":["tags"]})");

    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(13, 200));
    EXPECT_TRUE(page->tagList()->isVisible());
    EXPECT_EQ(layoutFile(), R"({"left":220.0,"right":250.0,"video":0.5555555555555556})");
}

TEST_F(PaneLayoutWidget, ADividerDragIsSavedWhenItEndsNotWhileItMoves)
{
    open();
    auto *divider = named<PaneDivider>("clips-divider");
    ASSERT_NE(divider, nullptr);
    const QPointF from = middleOf(divider);
    // Events are sent one by one so that the test can look at the file between the move and the
    // release.
    auto send = [divider](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, divider->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(divider, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The clip list lies to the right of its divider, so moving 50 to the right narrows it from
    // 250 to 200.
    send(QEvent::MouseMove, from + QPointF(50, 0), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(page->clipList()->width() + divider->width(), 200);
    // The pane already has its new width here, yet nothing is written until the button is
    // released.
    EXPECT_EQ(layoutFile(), "none");
    send(QEvent::MouseButtonRelease, from + QPointF(50, 0), Qt::NoButton);
    EXPECT_EQ(layoutFile(), R"({"left":220.0,"right":200.0,"video":0.5555555555555556})");

    // A double click returns the pane to its default of 250.
    QTest::mouseDClick(divider, Qt::LeftButton, {}, divider->rect().center());
    EXPECT_EQ(page->clipList()->width() + divider->width(), 250);
}

TEST_F(PaneLayoutWidget, TimelineDividerResizesAndItsDoubleClickGoesBackToAutomatic)
{
    open();
    auto *timeline = page->findChild<TimelinePane *>();
    auto *divider = named<PaneDivider>("timeline-divider");
    ASSERT_TRUE(timeline && divider);
    // The automatic height is 22 for each of the four rows plus 76, which makes 164.
    EXPECT_EQ(timeline->height(), 22 * 4 + 76) << "four TAG buttons on the default board";
    // Dragging up by 60 makes the pane taller: 164 + 60 = 224.
    dragMouse(divider, middleOf(divider), middleOf(divider) - QPointF(0, 60));
    EXPECT_EQ(timeline->height(), 224);
    EXPECT_NE(layoutFile().find(R"("timeline":224.0)"), std::string::npos) << layoutFile();
    QTest::mouseDClick(divider, Qt::LeftButton, {}, divider->rect().center());
    EXPECT_EQ(timeline->height(), 164);
    // A height is stored only while it is set by hand, so going back to automatic removes the key
    // altogether.
    EXPECT_EQ(layoutFile().find("timeline"), std::string::npos);
}

TEST_F(PaneLayoutWidget, ViewMenuPresetsAndToggles)
{
    open();
    auto *menu = named<QMenu>("view-menu-list");
    ASSERT_NE(menu, nullptr);
    // An assertion inside the lambda leaves only the lambda, so the test itself would carry on
    // after a missing action.
    auto choose = [menu](const char *name) {
        QAction *action = menu->findChild<QAction *>(QStringLiteral("view-") + name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    };
    auto *video = menu->findChild<QAction *>("view-video");
    EXPECT_FALSE(video->isEnabled()) << "no video to arrange";
    EXPECT_EQ(video->text(), "Video");

    // The preset folds both side lists but keeps their widths in the file, and only the video
    // share changes, to 0.3.
    choose("preset-big");
    EXPECT_FALSE(page->tagList()->isVisible());
    EXPECT_FALSE(page->clipList()->isVisible());
    EXPECT_EQ(layoutFile(),
              R"({"left":220.0,"right":250.0,"video":0.3,"folded":["tags","clips"]})");
    choose("timeline");
    EXPECT_FALSE(page->findChild<TimelinePane *>()->isVisible());
    EXPECT_FALSE(menu->findChild<QAction *>("view-timeline")->isChecked());
    // Reset also brings back the timeline hidden just before, and the list of folded panes
    // disappears from the file.
    choose("preset-reset");
    EXPECT_TRUE(page->tagList()->isVisible());
    EXPECT_TRUE(page->findChild<TimelinePane *>()->isVisible());
    EXPECT_EQ(layoutFile(), R"({"left":220.0,"right":250.0,"video":0.5555555555555556})");
}

TEST_F(PaneLayoutWidget, AFoldedPaneComesBackAfresh)
{
    open();
    workspace->toggleClock();
    // Creates the clip that front() reads below, which would be invalid on an empty register.
    workspace->pressButton(QStringLiteral("SHOT"));
    workspace->toggleClock();
    const TagEventPtr shot = workspace->matchRegister().events().front();
    ClipList *clips = page->clipList();
    // The filter, the closed group and the search text are all moved off their defaults, so each
    // has something to lose when its pane folds.
    clips->setFilter(ClipFilter::starred);
    clips->toggleGroup(QStringLiteral("SHOT"));
    page->tagList()->searchField()->setText(QStringLiteral("att"));

    // Folded away, then shown again.
    workspace->paneLayout().hidePane(Pane::clips);
    workspace->paneLayout().hidePane(Pane::tags);
    // Lets the page handle the folding before the panes are shown again.
    QApplication::processEvents();
    workspace->paneLayout().showPane(Pane::clips);
    workspace->paneLayout().showPane(Pane::tags);
    QApplication::processEvents();
    EXPECT_EQ(clips->filter(), ClipFilter::all);
    // A row has a valid rectangle only if it is listed, so this needs both the filter cleared and
    // the group open.
    EXPECT_TRUE(clips->clipRowRect(shot).isValid()) << "its group open again";
    EXPECT_TRUE(page->tagList()->searchField()->text().isEmpty());

    clips->setFilter(ClipFilter::starred);
    // Only the other pane folds this time, so the clip list must keep its filter.
    workspace->paneLayout().hidePane(Pane::tags);
    QApplication::processEvents();
    EXPECT_EQ(clips->filter(), ClipFilter::starred) << "a pane that stayed keeps its state";
}

TEST_F(PaneLayoutWidget, OpensWithTheStoredLayout)
{
    // Covers three cases in one file: a width in range, one far beyond the limit, and a folded
    // name, "sidebar", that must not stop the rest from loading.
    context->layoutStore().write(
        *parseJsonText(R"({"left": 300, "right": 9000, "folded": ["timeline", "sidebar"]})"));
    open();
    // The divider takes 7 of the stored 300, leaving 293 for the list.
    EXPECT_EQ(page->tagList()->width() + 7, 300);
    EXPECT_EQ(page->clipList()->width() + 7, 480) << "held within its limits when laid out";
    EXPECT_FALSE(page->findChild<TimelinePane *>()->isVisible());
    EXPECT_TRUE(named<HiddenPaneBar>("timeline-hidden-bar")->isVisible());
    EXPECT_EQ(named<HiddenPaneBar>("timeline-hidden-bar")->text(),
              "Timeline hidden. Click here or drag up to show it.");
}

} // namespace
