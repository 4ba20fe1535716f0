// Moving, resizing and selecting buttons on the real editing board with the mouse.
#include "app/AppContext.h"
#include "board/ui/BoardView.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"

#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the whole workspace page on a temporary folder and drives its editing board with mouse
// events. The members depend on the ones declared before them, so their order matters: the page
// refers to the workspace, whose store takes its path from the context. The view belongs to the
// page and is found again in each set-up.
class BoardEditingView : public testing::Test
{
protected:
    void SetUp() override
    {
        // The match must be open before the board tab is selected, so the coroutine is waited for
        // here.
        QCoro::waitFor(workspace.reopenLastMatch());
        page.resize(1400, 800);
        page.show();
        ASSERT_TRUE(workspace.selectTab(WorkspaceTab::board));
        QApplication::processEvents();
        view = page.findChild<BoardView *>(QStringLiteral("editor-board-view"));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible());
    }
    void TearDown() override { workspace.close(); }

    QPointF onScreen(QPointF boardPoint) const
    {
        // Tests give points in board units; the view's current geometry turns them into widget
        // pixels, so they hold at any window size.
        return view->geometryNow().toWidget().map(boardPoint);
    }
    void dragOnBoard(QPointF from, QPointF to) { dragMouse(view, onScreen(from), onScreen(to), 4); }
    QRectF bounds(const char *id) const { return findButton(workspace.board(), id)->bounds; }

    TempAppFolder folder;
    AppContext context{folder.folder()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    WorkspacePage page{workspace, context.settings()};
    BoardView *view = nullptr;
};

TEST_F(BoardEditingView, DraggingAButtonSelectsItAndSnapsItToTheGrid)
{
    ASSERT_EQ(bounds("SHOT"), QRectF(24, 24, 200, 96));
    // The move of (53, 18) takes the corner from (24, 24) to (77, 42), which snaps to (80, 40).
    dragOnBoard({100, 60}, {153, 78});
    EXPECT_EQ(workspace.selectedButtonId(), "SHOT");
    EXPECT_EQ(bounds("SHOT"), QRectF(80, 40, 200, 96));

    // The button is 200 wide, so its left edge can go no further than 960 - 200 = 760.
    dragOnBoard({150, 80}, {2000, 80});
    EXPECT_EQ(bounds("SHOT"), QRectF(760, 40, 200, 96)) << "stops with its right edge on 960";
}

TEST_F(BoardEditingView, AHandleResizesDownToTheMinimumAndABackgroundTapDeselects)
{
    dragOnBoard({100, 60}, {100, 60}); // select without moving
    ASSERT_EQ(workspace.selectedButtonId(), "SHOT");
    // The handle lies 4 units outside the corner at (224, 120). The top-left corner stays put and
    // the size stops at 40 x 32; the button does not turn inside out.
    dragOnBoard({228, 124}, {-300, -300}); // the bottom-right handle, up-left past the far corner
    EXPECT_EQ(bounds("SHOT"), QRectF(24, 24, 40, 32));

    QTest::mouseClick(view, Qt::LeftButton, {}, onScreen({900, 500}).toPoint());
    EXPECT_TRUE(workspace.selectedButtonId().isEmpty());
}

} // namespace
