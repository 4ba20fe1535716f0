/*
 * Checks how clips are grouped, filtered and picked for the clip list. buildClipRows turns the
 * board, the register and a selection into header and clip rows, and visibleOrder takes the clips
 * from those rows. listedClips gives the clips in the same board order without building a list in
 * the test, and applies filter, narrowing and picks. pickOnClick works out a new pick set from a
 * click without touching the workspace; setPicked then applies it.
 */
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
    // A selection that carries nothing but a filter, so the rows below do not depend on the
    // workspace's own selection.
    const auto filtered = [](ClipFilter filter) {
        Selection selection;
        selection.setFilter(filter);
        return selection;
    };
    auto rows = buildClipRows(workspace->board(), reg, filtered(ClipFilter::all), {});
    // Two headers and three clips. SHOT leads although DEF was pressed first, because groups
    // follow the board, and clips within a group follow the register.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].button->id, "SHOT");
    EXPECT_EQ(rows[0].groupCount, 2);
    EXPECT_EQ(rows[1].event, event(1));
    EXPECT_EQ(rows[2].event, event(2));
    EXPECT_EQ(rows[3].button->id, "DEF");
    EXPECT_EQ(rows[4].event, event(0));

    rows = buildClipRows(workspace->board(), reg, filtered(ClipFilter::good), {});
    // Only event 2 was rated good: SHOT's header now counts 1, and DEF disappears with its header
    // because no clip of it passes.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].groupCount, 1);
    EXPECT_TRUE(buildClipRows(workspace->board(), reg, filtered(ClipFilter::bad), {}).empty());

    rows = buildClipRows(workspace->board(), reg, filtered(ClipFilter::all), {"SHOT"});
    // SHOT's header, DEF's header and DEF's clip; the two collapsed SHOT clips are also left out
    // of visibleOrder.
    ASSERT_EQ(rows.size(), 3u) << "a collapsed group keeps its header";
    EXPECT_EQ(visibleOrder(rows), std::vector<TagEventPtr>{event(0)});
}

// What a reel starts from is read from the match, not from the list's widget: the filter is the
// selection's, set in one commit, and the picked clips win over it.
TEST_F(ClipRows, TheListedClipsFollowTheFilterTheNarrowingAndThePicks)
{
    for (int s : {10, 20, 30})
        pressAt("SHOT", seconds(s));
    pressAt("DEF", seconds(40));
    workspace->toggleStar(event(0));
    workspace->toggleStar(event(2));
    workspace->toggleStar(event(3));
    const auto listed = [this] {
        return listedClips(workspace->board(), workspace->matchRegister(), workspace->selection());
    };
    ASSERT_EQ(listed().size(), 4u);

    // The handler goes on counting through later calls, so the number is compared directly after
    // setClipFilter.
    int announcements = 0;
    Changes announced;
    QObject::connect(workspace.get(), &Workspace::changed, [&](Changes changes) {
        ++announcements;
        announced = changes;
    });
    workspace->setClipFilter(ClipFilter::starred);
    EXPECT_EQ(announcements, 1);
    EXPECT_TRUE(announced & Change::selection);
    EXPECT_EQ(listed(), (std::vector<TagEventPtr>{event(0), event(2), event(3)}))
        << "SHOT's group first, in board order";

    // Event 1 is in the narrowing but has no star, so it drops out. The result keeps list order,
    // not the order given here.
    workspace->narrowClips("q", {}, {event(2), event(3), event(1)});
    EXPECT_EQ(listed(), (std::vector<TagEventPtr>{event(2), event(3)}))
        << "the narrowing and the filter both apply";
    workspace->clearNarrowing();

    // Event 1 is picked but not starred, so the filter hides it and event 3 alone is left.
    workspace->setPicked({event(3), event(1)});
    EXPECT_EQ(listed(), std::vector<TagEventPtr>{event(3)})
        << "picked clips, of those the list shows";
    workspace->setPicked({});
    workspace->resetMatch();
    EXPECT_EQ(workspace->selection().filter(), ClipFilter::starred)
        << "a cleared selection keeps the analyst's filter";
}

TEST_F(ClipRows, PickingFollowsShiftAndCtrl)
{
    for (int s : {10, 20, 30, 40})
        pressAt("SHOT", seconds(s));
    const std::vector<TagEventPtr> visible{event(0), event(1), event(2), event(3)};
    const std::set<TagEventPtr> none;

    // The arguments after the clicked clip are Shift, Ctrl, the anchor, the selected clip, the
    // present picks and the visible order. From anchor 1 to a click on 3 the range takes in 1, 2
    // and 3, and the anchor stays put for the next Shift-click.
    auto shiftRange = pickOnClick(event(3), true, false, event(1), {}, none, visible);
    EXPECT_EQ(shiftRange.picked, (std::set<TagEventPtr>{event(1), event(2), event(3)}));
    EXPECT_EQ(shiftRange.anchor, event(1));

    // Without an anchor the selected clip serves as the start, and the range also runs backwards,
    // from 2 to 0.
    auto shiftFromSelection = pickOnClick(event(0), true, false, {}, event(2), none, visible);
    EXPECT_EQ(shiftFromSelection.picked, (std::set<TagEventPtr>{event(0), event(1), event(2)}));

    // With neither anchor nor selection there is no range: the clicked clip is picked alone and
    // becomes the anchor.
    auto shiftAlone = pickOnClick(event(2), true, false, {}, {}, none, visible);
    EXPECT_EQ(shiftAlone.picked, std::set<TagEventPtr>{event(2)});
    EXPECT_EQ(shiftAlone.anchor, event(2));

    // The anchor, event 0, is no longer among the visible clips, so no range can be drawn and the
    // click picks its own clip.
    auto shiftVanished
        = pickOnClick(event(2), true, false, event(0), {}, none, {event(1), event(2)});
    EXPECT_EQ(shiftVanished.picked, std::set<TagEventPtr>{event(2)});

    // Nothing is picked yet, but event 0 is selected; Ctrl takes it along so that it is not lost
    // from the new group.
    auto ctrlAddsSelected = pickOnClick(event(1), false, true, {}, event(0), none, visible);
    EXPECT_EQ(ctrlAddsSelected.picked, (std::set<TagEventPtr>{event(0), event(1)}));

    auto ctrlRemovesLast = pickOnClick(event(1), false, true, {}, event(1), {event(1)}, visible);
    EXPECT_TRUE(ctrlRemovesLast.picked.empty());
    // Event 1 is passed along with an empty pick set, and must still not end up selected.
    workspace->setPicked(ctrlRemovesLast.picked, event(1));
    EXPECT_EQ(workspace->selection().selected(), nullptr);

    EXPECT_TRUE(pickOnClick(event(1), false, false, {}, {}, none, visible).plainSelect);
}

} // namespace
