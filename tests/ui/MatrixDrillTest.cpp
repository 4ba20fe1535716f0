// The shot matrix plays its clips: a number clicked on the stats tab opens the clip list on the
// shots behind it. Driven with clicks and keys as the analyst does.
#include "support/PageFixture.h"
#include "workspace/ui/clips/ClipList.h"

#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

class MatrixDrill : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        page->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        // Three shots on the board's keys: kick in and goal, counter and goal, kick in and on
        // target.
        click(find<QToolButton>("whistle"));
        for (const char *keys : {"s1g", "s7g", "s1t"}) {
            for (const char *k = keys; *k; ++k)
                QTest::keyClick(QApplication::focusWidget(), *k);
        }
        click(find<QToolButton>("whistle"));
        ASSERT_EQ(eventCount(), 3u);
        click(find<QToolButton>("tab-stats"));
        ASSERT_EQ(workspace->tab(), WorkspaceTab::stats);
    }
    void click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // The clips the clip list shows now.
    std::vector<TagEventPtr> listed() const
    {
        std::vector<TagEventPtr> shown;
        for (const TagEventPtr &clip : workspace->matchRegister().events())
            if (find<ClipList>("clip-list")->clipRowRect(clip).isValid())
                shown.push_back(clip);
        return shown;
    }
    using Clips = std::vector<TagEventPtr>;
};

TEST_F(MatrixDrill, ACellOpensItsShotsInTheClipListAndTheSameCellTakesItBack)
{
    // Goal (row 0) against Kick in (column 0).
    click(find<QLabel>("matrix-0-0"));
    EXPECT_EQ(workspace->tab(), WorkspaceTab::tagging);
    EXPECT_EQ(listed(), (Clips{event(0)}));
    EXPECT_EQ(workspace->selection().selected(), event(0));
    EXPECT_EQ(find<QLabel>("clip-narrowing-text")->text(), "Shot matrix: Goal × Kick in · 1 shot");

    click(find<QToolButton>("tab-stats"));
    click(find<QLabel>("matrix-0-0"));
    EXPECT_EQ(listed().size(), 3u) << "the same number again takes the narrowing back";
    EXPECT_EQ(workspace->tab(), WorkspaceTab::stats);
}

TEST_F(MatrixDrill, RowTotalsColumnsAndEscape)
{
    click(find<QLabel>("matrix-0--1")); // every goal
    EXPECT_EQ(listed(), (Clips{event(0), event(1)}));
    EXPECT_EQ(workspace->selection().selected(), event(0));
    EXPECT_EQ(find<QLabel>("clip-narrowing-text")->text(), "Shot matrix: Goal · 2 shots");
    // A goal deleted from the list: the bar counts what the list still shows.
    workspace->deleteClip(event(1));
    QApplication::processEvents();
    EXPECT_EQ(listed(), (Clips{event(0)}));
    EXPECT_EQ(find<QLabel>("clip-narrowing-text")->text(), "Shot matrix: Goal · 1 shot");
    // Undone, it is back in the list it left; redone, gone again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(listed(), (Clips{event(0), event(1)}));
    EXPECT_EQ(find<QLabel>("clip-narrowing-text")->text(), "Shot matrix: Goal · 2 shots");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(listed(), (Clips{event(0)}));
    EXPECT_EQ(find<QLabel>("clip-narrowing-text")->text(), "Shot matrix: Goal · 1 shot");

    click(find<QToolButton>("tab-stats"));
    click(find<QLabel>("matrix--1-0")); // every kick in
    EXPECT_EQ(listed(), (Clips{event(0), event(1)})) << "the third shot is the second now";
    EXPECT_FALSE(find<QWidget>("clip-narrowing")->isHidden());

    click(find<QToolButton>("tab-stats"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(workspace->selection().narrowing());
    click(find<QToolButton>("tab-tagging"));
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_TRUE(find<QWidget>("clip-narrowing")->isHidden());
}

TEST_F(MatrixDrill, TheClipListsCrossTakesTheNarrowingBackAndAZeroOpensNothing)
{
    click(find<QLabel>("matrix-4-7")); // off target from a high press: none
    EXPECT_EQ(workspace->tab(), WorkspaceTab::stats);
    EXPECT_FALSE(workspace->selection().narrowing());

    click(find<QLabel>("matrix-1-0")); // on target from a kick in
    EXPECT_EQ(listed(), (Clips{event(2)}));
    click(find<QToolButton>("clip-narrowing-clear"));
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(MatrixDrill, ThePeriodsOfTheBoardCountTheirOwnShots)
{
    // The default board's "1st half" joins every clip: its count is the whole match's.
    auto *firstHalf = find<QToolButton>("period-H1");
    ASSERT_NE(firstHalf, nullptr);
    click(firstHalf);
    EXPECT_EQ(find<QLabel>("matrix-0--1")->text(), "2");
    click(find<QLabel>("matrix-0--1"));
    EXPECT_EQ(find<QLabel>("clip-narrowing-text")->text(),
              "Shot matrix: Goal (1st half) · 2 shots");
}

} // namespace
