/*
 * Clip edits are run through the workspace and judged by what they leave in the clip, the
 * selection, the notice and the undo history. A test sets the match clock, presses tag buttons to
 * make clips, then calls an operation that works from the clock or the selected clip. The press is
 * itself an undo step, so a count still at 1 after a refusal means the refused edit recorded
 * nothing. Edits and undo change the clip object in place, so a pointer taken from event() once
 * keeps showing the current state.
 */
#include "core/TagEventJson.h"
#include "support/WorkspaceFixture.h"

namespace {

class ClipEditing : public WorkspaceFixture
{
protected:
    // A closed SHOT clip from 0:10 to 0:20 (5 s either side of the press), selected.
    TagEventPtr selectedClipFrom10To20()
    {
        // Only the tail is set here. The start at 0:10 relies on the SHOT button already reaching
        // 5 s back from a press at 0:15.
        workspace->editButton(
            "SHOT", [](ButtonDef &shot) { shot.postMs = std::chrono::milliseconds(5000); });
        pressAt("SHOT", seconds(15));
        const TagEventPtr clip = event(0);
        workspace->selectClip(clip);
        return clip;
    }

    void trimAt(void (Workspace::*operation)(), Micros t)
    {
        // The clock must be set before the call, because marking takes the new edge from the
        // current match time.
        clockAt(t);
        (workspace.get()->*operation)();
    }
};

// An in point at 19.8 would leave 0.2 s before the end at 20 and is refused. The next test leaves
// 0.3 s and is accepted, so the limit lies between those two.
TEST_F(ClipEditing, MarkInKeepsAMinimumLength)
{
    const TagEventPtr clip = selectedClipFrom10To20();
    trimAt(&Workspace::markIn, seconds(19.8));
    EXPECT_EQ(notice(), "The in point must be before the clip's end.");
    EXPECT_EQ(notice(Language::id), "Titik masuk harus sebelum akhir klip.");
    EXPECT_EQ(clip->start, seconds(10));
    EXPECT_EQ(workspace->undoHistory().undoCount(), 1u) << "only the press";
}

TEST_F(ClipEditing, MarkInAndOutMoveTheEdgesWithUndo)
{
    const TagEventPtr clip = selectedClipFrom10To20();
    clockAt(seconds(19.7));
    workspace->markIn();
    EXPECT_EQ(clip->start, seconds(19.7));
    EXPECT_EQ(clip->end, seconds(20));
    // Undo has to bring back the start of 10 s from before the mark, not merely some earlier edge.
    workspace->undo();
    EXPECT_EQ(clip->start, seconds(10));

    clockAt(seconds(25));
    workspace->markOut();
    EXPECT_EQ(clip->end, seconds(25)) << "an out point may lie after the old end";
    workspace->undo();
    EXPECT_EQ(clip->end, seconds(20));
    workspace->redo();
    EXPECT_EQ(clip->end, seconds(25));
}

TEST_F(ClipEditing, MarkOutKeepsAMinimumLength)
{
    // The test clock only moves forward: a clip from 0:19.8 to 0:20, marked out at its end.
    pressAt("ATT", seconds(19.8));
    // The second ATT press closes the clip that the first one opened. Both presses together leave
    // one undo step, so the count of 1 at the end shows that the refused mark out added none.
    pressAt("ATT", seconds(20));
    const TagEventPtr clip = event(0);
    ASSERT_EQ(clip->start, seconds(19.8));
    workspace->selectClip(clip);
    workspace->markOut();
    EXPECT_EQ(notice(), "The out point must be after the clip's start.");
    EXPECT_EQ(notice(Language::id), "Titik keluar harus sesudah awal klip.");
    EXPECT_EQ(clip->end, seconds(20));
    EXPECT_EQ(workspace->undoHistory().undoCount(), 1u);
}

// A clip that is still recording has no end yet. Mark out therefore passes without a notice or an
// undo step, while mark in is refused aloud, even at 0:30, well after the start at 0:10.
TEST_F(ClipEditing, RunningClipsRefuseMarkInAndIgnoreMarkOut)
{
    pressAt("ATT", seconds(10));
    workspace->selectClip(event(0));
    clockAt(seconds(30));
    workspace->markOut();
    EXPECT_FALSE(workspace->notices().isShown());
    EXPECT_EQ(workspace->undoHistory().undoCount(), 1u);
    workspace->markIn();
    EXPECT_EQ(notice(), "The in point must be before the clip's end.");
}

TEST_F(ClipEditing, OperationsOnNoSelectionAskForOne)
{
    // The press makes a clip but does not select it, so the operations have something to act on by
    // mistake. The count of 1 at the end shows that the delete did not fall back on it.
    pressAt("SHOT", seconds(10));
    for (auto operation : {&Workspace::markIn,
                           &Workspace::markOut,
                           &Workspace::goToIn,
                           &Workspace::goToOut,
                           &Workspace::deleteClips}) {
        // Without this, the notice of the previous operation would still be showing and could
        // satisfy the check for the next one.
        workspace->notices().dismiss();
        (workspace.get()->*operation)();
        EXPECT_EQ(notice(), "Select a clip first: click it in the clip list or on the timeline.");
        EXPECT_EQ(notice(Language::id), "Pilih klip dulu: klik di daftar klip atau di linimasa.");
    }
    EXPECT_EQ(eventCount(), 1u);
}

TEST_F(ClipEditing, NavigationTreatsClipsWithin50msAsNow)
{
    // Clips starting at 2:00, 1:00 and 1:30, in that register order.
    for (int s : {120, 60, 90}) {
        pressAt("SHOT", seconds(10));
        const TagEventPtr clip = event(static_cast<int>(eventCount()) - 1);
        workspace->trimClipLive(clip, seconds(s), clip->end, false);
        workspace->finishTrim();
    }
    // The clock stands 30 ms after the clip at 1:30, so that clip counts as the current one and is
    // passed over both ways: next is 2:00, previous is 1:00. The second step starts from the clock
    // too; measured from the clip just selected at 2:00, it would have landed on 1:30.
    clockAt(minSec(1, 30.03));
    workspace->nextClip();
    EXPECT_EQ(workspace->selection().selected(), event(0));
    workspace->previousClip();
    EXPECT_EQ(workspace->selection().selected(), event(1));

    clockAt(minSec(5, 0));
    workspace->selectClip(event(1));
    workspace->nextClip();
    EXPECT_EQ(workspace->selection().selected(), event(1)) << "no later clip: nothing happens";
}

TEST_F(ClipEditing, MovingToAnotherTagNamesItAndUndoes)
{
    pressAt("ATT", seconds(10));
    const TagEventPtr att = event(0);
    workspace->moveClipToCategory(att, "DEF");
    EXPECT_EQ(notice(), "This clip is still recording. Switch its tag off first.");
    EXPECT_EQ(notice(Language::id), "Klip ini masih merekam. Matikan dulu tagnya.");
    EXPECT_EQ(att->category, "ATT");

    // This press ends the recording, which is what makes the clip movable.
    pressAt("ATT", seconds(20));
    workspace->moveClipToCategory(att, "DEF");
    EXPECT_EQ(att->category, "DEF");
    EXPECT_EQ(workspace->selection().selected(), att);
    EXPECT_EQ(notice(), "Clip moved to Defending phase. Press Ctrl+Z to undo.");
    EXPECT_EQ(notice(Language::id),
              "Klip dipindah ke Defending phase. Tekan Ctrl+Z untuk mengurungkan.");
    const auto steps = workspace->undoHistory().undoCount();
    workspace->moveClipToCategory(att, "DEF");
    EXPECT_EQ(workspace->undoHistory().undoCount(), steps) << "the same tag is no change";
    workspace->undo();
    EXPECT_EQ(att->category, "ATT");
}

// Pressing the rating a clip already has clears it to 0. The pairs are the button pressed and the
// rating expected after it, applied in sequence to one clip.
TEST_F(ClipEditing, RatingTogglesAndEachPressIsOneStep)
{
    pressAt("SHOT", seconds(10));
    const TagEventPtr clip = event(0);
    const std::pair<int, int> presses[] = {{1, 1}, {1, 0}, {-1, -1}, {-1, 0}};
    for (const auto &[pressed, expected] : presses) {
        workspace->pressRating(clip, pressed);
        EXPECT_EQ(clip->rating, expected);
    }
    workspace->toggleStar(clip);
    EXPECT_TRUE(clip->starred);
    // One press, four ratings and one star make 6. The first undo takes back the star, the second
    // the last rating, which returns from 0 to -1.
    EXPECT_EQ(workspace->undoHistory().undoCount(), 6u);
    workspace->undo();
    EXPECT_FALSE(clip->starred);
    workspace->undo();
    EXPECT_EQ(clip->rating, -1);
}

TEST_F(ClipEditing, NotesAreTrimmedAndOnlyChangesRecorded)
{
    pressAt("SHOT", seconds(10));
    const TagEventPtr clip = event(0);
    std::optional<QString> answer = QString("  pivot late  ");
    QString shown;
    workspace->setPrompts({.askNote = [&](const QString &note) {
        shown = note;
        return answer;
    }});
    workspace->editNote(clip);
    EXPECT_EQ(clip->note, "pivot late");
    // The prompt still answers with the padded text. Once trimmed it equals the stored note, so no
    // step is recorded; with the cancelled prompt below, the count stays at 2, the press and the
    // first edit.
    workspace->editNote(clip);
    EXPECT_EQ(shown, "pivot late");
    answer = std::nullopt; // cancelled
    workspace->editNote(clip);
    EXPECT_EQ(workspace->undoHistory().undoCount(), 2u);
    workspace->undo();
    EXPECT_EQ(clip->note, "");
}

// GOAL pressed twice during the clip is stored as two entries but offered as one choice. Leaving
// it out of the answer drops both, and undo must bring both back.
TEST_F(ClipEditing, LabelsDialogAddsAtTheClipStartAndRemovesEveryRepeat)
{
    pressAt("ATT", seconds(10));
    pressAt("GOAL", seconds(12));
    pressAt("GOAL", seconds(14));
    pressAt("ATT", seconds(20));
    const TagEventPtr clip = event(0);
    QSet<QString> offered;
    QSet<QString> answer{"H1", "SB", "TARGET"};
    workspace->setPrompts({.askLabels = [&](const TagEventPtr &, const QSet<QString> &choice) {
        offered = choice;
        return std::optional(answer);
    }});
    workspace->editLabels(clip);
    EXPECT_EQ(offered, (QSet<QString>{"H1", "GOAL"}));
    EXPECT_EQ(tagEventText(*clip), "TagEvent#1(ATT 0:10-0:20 [H1,SB,TARGET])");
    // Entry 1 is a label the dialog added. It has no press time of its own, so it takes the clip's
    // start.
    EXPECT_EQ(clip->descriptors[1].at, seconds(10));

    const auto steps = workspace->undoHistory().undoCount();
    workspace->editLabels(clip); // the same choice again
    EXPECT_EQ(workspace->undoHistory().undoCount(), steps);
    workspace->undo();
    EXPECT_EQ(tagEventText(*clip), "TagEvent#1(ATT 0:10-0:20 [H1,GOAL,GOAL])");
}

TEST_F(ClipEditing, DeletingPickedClipsIsOneStepWithACount)
{
    for (int s : {10, 20, 30, 40})
        pressAt("SHOT", seconds(s));
    workspace->setPicked({event(0), event(2), event(3)}, event(2));
    EXPECT_EQ(workspace->selection().selected(), event(2));
    workspace->deleteClips();
    EXPECT_EQ(eventCount(), 1u);
    EXPECT_EQ(notice(), "3 clips deleted. Ctrl+Z to undo.");
    EXPECT_EQ(notice(Language::id), "3 klip dihapus. Ctrl+Z untuk membatalkan.");
    EXPECT_TRUE(workspace->selection().picked().empty());
    EXPECT_EQ(workspace->selection().selected(), nullptr);
    workspace->undo();
    EXPECT_EQ(eventCount(), 4u);

    workspace->setPicked({event(0), event(1)});
    // Two other clips are picked at this moment. A delete that followed the picks would leave 2
    // clips instead of 3.
    workspace->deleteClip(event(3)); // the clip menu deletes exactly its clip
    EXPECT_EQ(eventCount(), 3u);
    EXPECT_EQ(notice(), "Clip deleted. Press Ctrl+Z to undo.");
    EXPECT_EQ(notice(Language::id), "Klip dihapus. Tekan Ctrl+Z untuk mengurungkan.");
}

TEST_F(ClipEditing, ResetAsksFirstAndOnlyWhenThereAreTags)
{
    // With no tags there is nothing to confirm: the clock returns to zero without a notice or an
    // undo step.
    clockAt(minSec(4, 0));
    workspace->resetMatch();
    EXPECT_EQ(workspace->matchTime(), Micros{0});
    EXPECT_FALSE(workspace->notices().isShown());
    EXPECT_EQ(workspace->undoHistory().undoCount(), 0u);

    // Pressing at 0:10 works only because the reset took the clock back from 4:00; otherwise it
    // just moves forward.
    pressAt("SHOT", seconds(10));
    pressAt("ATT", seconds(12));
    int asked = 0;
    bool confirm = false;
    workspace->setPrompts({.confirmReset = [&](int count) {
        asked = count;
        return confirm;
    }});
    workspace->resetMatch();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(eventCount(), 2u);
    confirm = true;
    // The prompt reads confirm by reference, so the same call that was declined above now goes
    // through.
    workspace->resetMatch();
    EXPECT_EQ(eventCount(), 0u);
    EXPECT_FALSE(workspace->isRunning());
    EXPECT_EQ(notice(), "All tags deleted. Press Ctrl+Z to bring them back.");
    EXPECT_EQ(notice(Language::id), "Semua tag dihapus. Tekan Ctrl+Z untuk mengembalikan.");
    pressAt("SHOT", seconds(10));
    EXPECT_EQ(event(0)->id, 1) << "ids start again";
}

} // namespace
