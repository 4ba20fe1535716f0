#include "workspace/clips/ClipRows.h"
#include "core/MatchRegister.h"
#include "support/WorkspaceFixture.h"

namespace {

using ClipRows = WorkspaceFixture;

TEST_F(ClipRows, GroupByTagInBoardOrderAndFilter)
{
    pressAt("DEF", seconds(5));
    pressAt("SHOT", seconds(10));
    pressAt("DEF", seconds(12));
    pressAt("SHOT", seconds(20));
    ASSERT_EQ(eventCount(), 3u) << "DEF, SHOT, SHOT: the second DEF press closed the first";
    workspace->pressRating(event(2), 1);
    const auto &reg = workspace->matchRegister();
    auto rows = buildClipRows(workspace->board(), reg, ClipFilter::all, {});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].button->id, "SHOT");
    EXPECT_EQ(rows[0].groupCount, 2);
    EXPECT_EQ(rows[1].event, event(1));
    EXPECT_EQ(rows[2].event, event(2));
    EXPECT_EQ(rows[3].button->id, "DEF");
    EXPECT_EQ(rows[4].event, event(0));

    rows = buildClipRows(workspace->board(), reg, ClipFilter::good, {});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].groupCount, 1);
    EXPECT_TRUE(buildClipRows(workspace->board(), reg, ClipFilter::bad, {}).empty());

    rows = buildClipRows(workspace->board(), reg, ClipFilter::all, {"SHOT"});
    ASSERT_EQ(rows.size(), 3u) << "a collapsed group keeps its header";
    EXPECT_EQ(visibleOrder(rows), std::vector<TagEventPtr>{event(0)});
}

TEST_F(ClipRows, PickingFollowsShiftAndCtrl)
{
    for (int s : {10, 20, 30, 40})
        pressAt("SHOT", seconds(s));
    const std::vector<TagEventPtr> visible{event(0), event(1), event(2), event(3)};
    const std::set<TagEventPtr> none;

    auto shiftRange = pickOnClick(event(3), true, false, event(1), {}, none, visible);
    EXPECT_EQ(shiftRange.picked, (std::set<TagEventPtr>{event(1), event(2), event(3)}));
    EXPECT_EQ(shiftRange.anchor, event(1));

    auto shiftFromSelection = pickOnClick(event(0), true, false, {}, event(2), none, visible);
    EXPECT_EQ(shiftFromSelection.picked, (std::set<TagEventPtr>{event(0), event(1), event(2)}));

    auto shiftAlone = pickOnClick(event(2), true, false, {}, {}, none, visible);
    EXPECT_EQ(shiftAlone.picked, std::set<TagEventPtr>{event(2)});
    EXPECT_EQ(shiftAlone.anchor, event(2));

    auto shiftVanished
        = pickOnClick(event(2), true, false, event(0), {}, none, {event(1), event(2)});
    EXPECT_EQ(shiftVanished.picked, std::set<TagEventPtr>{event(2)});

    auto ctrlAddsSelected = pickOnClick(event(1), false, true, {}, event(0), none, visible);
    EXPECT_EQ(ctrlAddsSelected.picked, (std::set<TagEventPtr>{event(0), event(1)}));

    auto ctrlRemovesLast = pickOnClick(event(1), false, true, {}, event(1), {event(1)}, visible);
    EXPECT_TRUE(ctrlRemovesLast.picked.empty());
    workspace->setPicked(ctrlRemovesLast.picked, event(1));
    EXPECT_EQ(workspace->selection().selected(), nullptr);

    EXPECT_TRUE(pickOnClick(event(1), false, false, {}, {}, none, visible).plainSelect);
}

} // namespace
