// The middle column with a video: the bars that stand in for a hidden video or board, and keys
// that still tag while the board is out of sight.
#include "workspace/ui/transport/VideoColumn.h"
#include "app/AppContext.h"
#include "board/ui/BoardView.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "video/ui/VideoView.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"
#include "workspace/ui/layout/HiddenPaneBar.h"
#include "workspace/ui/transport/ClockBar.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The path given to loadVideo and the one compared with videoPath() are both built here, so they
// agree character for character.
QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

// Runs the real workspace page on a temporary folder and drives the middle column through pane
// layout requests, mouse and keys. No language is chosen, so the texts are those of the program's
// default language.
class VideoColumnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoro::waitFor(workspace.reopenLastMatch());
        page.resize(1400, 900);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        column = page.findChild<VideoColumn *>();
        ASSERT_NE(column, nullptr);
        videoBar = column->findChild<HiddenPaneBar *>("video-hidden-bar");
        boardBar = column->findChild<HiddenPaneBar *>("board-hidden-bar");
        // The tests use these pointers without checking them again.
        ASSERT_TRUE(videoBar && boardBar);
    }
    void TearDown() override { workspace.close(); }

    void openVideo()
    {
        QCoro::waitFor(workspace.loadVideo(fixture("match25.mp4")));
        ASSERT_EQ(workspace.videoPath(), fixture("match25.mp4"));
        // Gives the column time to lay itself out with the video before a test measures it.
        QTest::qWait(50);
    }

    // The order matters: each member is built from the ones above it, and destruction runs the
    // other way, page first and folder last.
    TempAppFolder folder;
    AppContext context{folder.folder()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    WorkspacePage page{workspace, context.settings()};
    VideoColumn *column = nullptr;
    HiddenPaneBar *videoBar = nullptr;
    HiddenPaneBar *boardBar = nullptr;
};

TEST_F(VideoColumnTest, WithoutAVideoNeitherVideoNorBoardCanBeHidden)
{
    workspace.paneLayout().hidePane(Pane::board);
    QTest::qWait(20);
    EXPECT_TRUE(column->boardView()->isVisible());
    EXPECT_FALSE(videoBar->isVisible());
    EXPECT_FALSE(boardBar->isVisible());
}

TEST_F(VideoColumnTest, HiddenVideoLeavesABarAboveTheBoardThatShowsItOnClickOrDragDown)
{
    openVideo();
    workspace.paneLayout().hidePane(Pane::video);
    QTest::qWait(20);
    EXPECT_FALSE(column->videoView()->isVisible());
    ASSERT_TRUE(videoBar->isVisible());
    EXPECT_EQ(videoBar->geometry().top(), 0);
    // The board lies inside a scroll area, so its own geometry is relative to another parent.
    // mapTo brings its top edge into the column's coordinates, where the bar's are.
    EXPECT_LE(videoBar->geometry().bottom(), column->boardView()->mapTo(column, QPoint()).y());
    EXPECT_EQ(videoBar->text(),
              "Video disembunyikan. Klik di sini atau seret ke bawah untuk menampilkannya.");

    // The spy counts across the whole test, so the expected values 1, 2 and 3 mean one request for
    // each gesture.
    QSignalSpy shows(column, &VideoColumn::showVideoRequested);
    dragMouse(
        videoBar, {200, 5}, {200, 4 - 12}, 2); // up: the wrong way, so no show until the release
    EXPECT_EQ(shows.count(), 1) << "released without having shown: a click";
    QTest::qWait(20);
    EXPECT_FALSE(workspace.layout().hidden(Pane::video));
    EXPECT_TRUE(column->videoView()->isVisible());
    EXPECT_FALSE(videoBar->isVisible());

    workspace.paneLayout().hidePane(Pane::video);
    // 20 px down, the right way: the drag itself asks for the video, and the release must not ask
    // a second time.
    dragMouse(videoBar, {200, 5}, {200, 25}, 2);
    EXPECT_EQ(shows.count(), 2);
    workspace.paneLayout().hidePane(Pane::video);
    QTest::mouseClick(videoBar, Qt::LeftButton, Qt::NoModifier, {200, 10});
    EXPECT_EQ(shows.count(), 3);
}

// On a small laptop screen with the video shown the board keeps readable captions: it stops
// shrinking at its smallest size and scrolls, and a click on a button still tags.
TEST_F(VideoColumnTest, ASmallBoardKeepsItsSmallestSizeAndScrolls)
{
    openVideo();
    QCoro::waitFor(workspace.markKickOff());
    QCoro::waitFor(workspace.seekToMatchTime(std::chrono::seconds(5)));
    page.resize(1024, 560);
    QTest::qWait(50);
    BoardView *board = column->boardView();
    auto *scroll = column->findChild<QScrollArea *>("board-scroll");
    ASSERT_NE(scroll, nullptr);
    // If the viewport were tall enough, the board would not need to scroll and the checks below
    // would say nothing.
    ASSERT_LT(scroll->viewport()->height(), board->minimumHeight()) << "the column is that small";
    EXPECT_EQ(board->height(), board->minimumHeight());
    // The quotient is the scale at which the board is drawn at its smallest size.
    EXPECT_GE(board->minimumWidth() / BoardGeometry::kWidth, 0.55) << "captions of 9 px or more";
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());

    const auto &buttons = workspace.board().buttons;
    const auto tag = std::find_if(buttons.begin(), buttons.end(), [](const ButtonDef &button) {
        return button.kind == ButtonKind::category;
    });
    ASSERT_NE(tag, buttons.end());
    // The button's bounds are in board coordinates; fit() gives the mapping to pixels for the
    // board's present size.
    const QPoint at
        = BoardGeometry::fit(board->size()).toWidget().map(tag->bounds.center()).toPoint();
    // Scrolls the button into view first, as an analyst would before clicking it.
    scroll->ensureVisible(at.x(), at.y());
    QTest::mouseClick(board, Qt::LeftButton, {}, at);
    EXPECT_EQ(workspace.matchRegister().events().size(), 1u) << "a click on the board still tags";
}

TEST_F(VideoColumnTest, AFoldedVideoOpensAtTheNextStartAndShowsWhenUnfolded)
{
    openVideo();
    // The first page and workspace are closed before a second workspace opens the same match file.
    page.close();
    workspace.close();

    // The next start, with the video folded away as the analyst left it.
    AppContext again{folder.folder()};
    Workspace reopened{MatchStore(again.matchFilePath())};
    // Hidden before the page exists and before the match is reopened, so the video loads while its
    // view has not been shown once. Unfolding must then still bring up a picture.
    reopened.paneLayout().hidePane(Pane::video);
    WorkspacePage shown{reopened, again.settings()};
    shown.resize(1400, 900);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QCoro::waitFor(reopened.reopenLastMatch());
    ASSERT_EQ(reopened.videoPath(), fixture("match25.mp4"))
        << reopened.notices().text(Language::en).toStdString();
    ASSERT_TRUE(reopened.layout().hidden(Pane::video));
    auto *view = shown.findChild<VideoView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());

    QTest::mouseClick(shown.findChild<HiddenPaneBar *>("video-hidden-bar"),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      {200, 10});
    ASSERT_TRUE(view->isVisible());
    // The test picture is colour bars and a gradient: far from black once it shows.
    int lit = 0;
    // Tries for at least a second, 50 rounds of 20 ms, and stops as soon as enough is lit. One
    // pixel in 8 is sampled each way, so 1000 lit samples stand for an area such as 320x200 px (40
    // x 25 samples).
    for (int i = 0; i < 50 && lit < 1000; ++i) {
        QTest::qWait(20);
        const QImage picture = view->grab().toImage();
        lit = 0;
        for (int y = 0; y < picture.height(); y += 8)
            for (int x = 0; x < picture.width(); x += 8)
                lit += qGray(picture.pixel(x, y)) > 40 ? 1 : 0;
    }
    EXPECT_GE(lit, 1000) << "the picture shows";
    reopened.close();
}

TEST_F(VideoColumnTest, HiddenBoardLetsTheVideoFillTheColumnAndKeysStillTag)
{
    openVideo();
    // Measured while the board is still shown, to compare with the height after hiding it.
    const int videoHeight = column->videoView()->height();
    workspace.paneLayout().hidePane(Pane::board);
    QTest::qWait(20);
    EXPECT_FALSE(column->boardView()->isVisible());
    ASSERT_TRUE(boardBar->isVisible());
    EXPECT_GT(column->videoView()->height(), videoHeight);
    // The bar has to sit between the video above and the clock bar below without covering either.
    EXPECT_GE(boardBar->geometry().top(), column->videoView()->geometry().bottom());
    EXPECT_LE(boardBar->geometry().bottom(), column->clockBar()->geometry().top());

    QSignalSpy shows(column, &VideoColumn::showBoardRequested);
    // The board comes back from below, so the drag that shows it goes up, opposite to the video
    // bar's.
    dragMouse(boardBar, {200, 20}, {200, 2}, 2);
    EXPECT_EQ(shows.count(), 1);

    workspace.toggleClock();
    QTest::qWait(300);
    // focusWidget() is null while no window of the program is active, so the page is activated and
    // waited for before a key can be sent.
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTest::mouseClick(page.findChild<QWidget *>(QStringLiteral("video-name")), Qt::LeftButton);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The key goes to the widget that has the focus, not to the hidden board, so the tag below
    // shows that the shortcut works across the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S); // "Shot"
    EXPECT_EQ(workspace.matchRegister().events().size(), 1u)
        << workspace.notices().text(Language::en).toStdString();
}

} // namespace
