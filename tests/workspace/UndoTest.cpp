/*
 * Checks the undo and redo history: how deep it goes, what each record restores, and what happens
 * when a record no longer fits. Clips are mostly identified by id, which counts up from 1 in order
 * of creation, while event(i) is a zero-based position in the register. Undo moves a record to the
 * redo side, and a fresh change empties that side. Deletes, resets and moves between categories
 * are recorded as well as presses that create a clip.
 */
#include "board/DefaultBoard.h"
#include "core/TagEventJson.h"
#include "support/WorkspaceFixture.h"

namespace {

using Undo = WorkspaceFixture;

// Lists the ids in register order, so one comparison shows both which clips exist and whether they
// are in their places.
std::vector<std::int64_t> ids(const Workspace &workspace)
{
    std::vector<std::int64_t> result;
    for (const auto &event : workspace.matchRegister().events())
        result.push_back(event->id);
    return result;
}

TEST_F(Undo, KeepsTheNewest200Steps)
{
    runClockFor(seconds(1));
    // Five presses more than the history holds: the records of clips 1 to 5 fall off the old end,
    // so 200 undos remove clips 205 down to 6 and leave those five.
    for (int i = 0; i < 205; ++i) {
        workspace->pressButton("SHOT");
        advance(seconds(1));
    }
    for (int i = 0; i < 200; ++i)
        workspace->undo();
    EXPECT_EQ(notice(), "Undone.");
    EXPECT_EQ(ids(*workspace), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    workspace->undo();
    EXPECT_EQ(notice(), "Nothing to undo.");
    EXPECT_EQ(notice(Language::id), "Tidak ada yang bisa diurungkan.");
    EXPECT_EQ(eventCount(), 5u);
}

TEST_F(Undo, ANewChangeEmptiesTheRedoStack)
{
    pressAt("SHOT", seconds(10));
    workspace->undo();
    pressAt("SHOT", seconds(20));
    workspace->redo();
    EXPECT_EQ(notice(), "Nothing to redo.");
    EXPECT_EQ(notice(Language::id), "Tidak ada yang bisa diulangi.");
    EXPECT_EQ(eventCount(), 1u);
}

TEST_F(Undo, RedoBringsBackTheSameClipSwitchedOff)
{
    pressAt("ATT", minSec(1, 0));
    // Kept to compare pointers after the redo: an equal copy would not do, because the same object
    // has to return.
    const TagEventPtr att = event(0);
    workspace->undo();
    EXPECT_EQ(eventCount(), 0u);
    clockAt(minSec(1, 30));
    workspace->redo();
    EXPECT_EQ(notice(), "Redone.");
    ASSERT_EQ(eventCount(), 1u);
    EXPECT_EQ(event(0), att) << "the very same event";
    // The clip was open when undone, but comes back closed with zero length at 1:00, not stretched
    // to the present 1:30. That is why the next ATT press opens a second clip instead of closing
    // this one.
    EXPECT_EQ(tagEventText(*att), "TagEvent#1(ATT 1:00-1:00 [H1])");
    workspace->pressButton("ATT");
    ASSERT_EQ(eventCount(), 2u) << "its button opens a new clip";
    EXPECT_TRUE(event(1)->open);
}

TEST_F(Undo, TakesBackTheLastCreatedClipNotAClosingPress)
{
    pressAt("SHOT", seconds(5));
    pressAt("ATT", seconds(10));
    pressAt("ATT", seconds(20));
    // The second ATT press only closed clip 2 and left no record, so undo reaches the press that
    // opened it and removes the whole clip.
    workspace->undo();
    EXPECT_EQ(ids(*workspace), std::vector<std::int64_t>{1});
}

TEST_F(Undo, PutsDeletedClipsBackInTheirPlaces)
{
    for (int i = 1; i <= 5; ++i)
        pressAt("SHOT", seconds(10 * i));
    // Positions 1 and 3 hold ids 2 and 4.
    workspace->setPicked({event(1), event(3)});
    workspace->deleteClips();
    EXPECT_EQ(ids(*workspace), (std::vector<std::int64_t>{1, 3, 5}));
    workspace->undo();
    EXPECT_EQ(ids(*workspace), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    workspace->redo();
    EXPECT_EQ(ids(*workspace), (std::vector<std::int64_t>{1, 3, 5}));
    // Brings back the full five, which the loop below relies on for its positions.
    workspace->undo();

    const std::vector<std::int64_t> all{1, 2, 3, 4, 5};
    // First, middle and last place, so that putting a clip back is tried at both ends of the list
    // as well as inside it.
    for (int index : {0, 2, 4}) {
        workspace->selectClip(event(index));
        workspace->deleteClips();
        workspace->undo();
        EXPECT_EQ(ids(*workspace), all) << index;
        EXPECT_EQ(workspace->selection().selected(), nullptr) << "an undone delete does not select";
    }
}

TEST_F(Undo, AResetComesBackWithItsClockWhileTheStopwatchStands)
{
    for (int i = 1; i <= 12; ++i)
        pressAt("SHOT", minSec(2 * i, 0));
    clockAt(minSec(25, 0));
    // Answers yes to the prompt; without an answer a reset of a match with clips is not carried
    // out.
    workspace->setPrompts({.confirmReset = [](int) {
        return true;
    }});
    workspace->resetMatch();
    EXPECT_EQ(eventCount(), 0u);
    EXPECT_EQ(workspace->matchTime(), Micros{0});
    workspace->undo();
    EXPECT_EQ(eventCount(), 12u);
    EXPECT_EQ(workspace->matchTime(), minSec(25, 0));
    EXPECT_EQ(workspace->matchTimeNotifier().value(), minSec(25, 0));
    // The id counter returns with the clips; starting again from 1 would give new clips ids
    // already in use.
    EXPECT_EQ(workspace->matchRegister().nextId(), 13);

    workspace->resetMatch();
    // The clock went to 0 with the reset and now runs to 3 s, so undo restores the clips but must
    // not jump a running clock back to 25:00.
    runClockFor(seconds(3));
    workspace->undo();
    EXPECT_EQ(eventCount(), 12u);
    EXPECT_TRUE(workspace->isRunning()) << "a running clock is left alone";
    EXPECT_EQ(workspace->matchTime(), seconds(3));

    workspace->redo();
    EXPECT_EQ(eventCount(), 0u);
    EXPECT_EQ(workspace->matchTime(), seconds(3)) << "redoing a reset keeps the clock";
}

TEST_F(Undo, ARecordThatNoLongerFitsTheBoardIsDroppedWithoutHarm)
{
    pressAt("ATT", seconds(10));
    pressAt("ATT", seconds(20));
    // Held by the test so that the category can still be read after setBoard has replaced the
    // register.
    const TagEventPtr att = event(0);
    workspace->moveClipToCategory(att, "DEF");
    ASSERT_EQ(workspace->undoHistory().undoCount(), 2u);

    Board board = defaultBoard();
    board.buttons.erase(board.buttons.begin() + 1); // no ATT any more
    workspace->setBoard(board);
    workspace->undo(); // the move back to ATT cannot apply to the new register
    EXPECT_EQ(att->category, "DEF");
    EXPECT_EQ(workspace->undoHistory().undoCount(), 1u);
    // A record that could not be applied is not passed on to redo either; only the older press
    // record remains.
    EXPECT_EQ(workspace->undoHistory().redoCount(), 0u);
    workspace->undo(); // the press: its clip was not in the new register
    EXPECT_EQ(eventCount(), 0u);
}

} // namespace
