// One user action is one announcement, the register writes every clip, and steps that no longer fit
// the match are skipped aloud instead of corrupting it.
#include "board/BoardFile.h"
#include "board/DefaultBoard.h"
#include "core/CoreTexts.h"
#include "core/MatchFile.h"
#include "core/MatchRegister.h"
#include "support/WorkspaceFixture.h"
#include "workspace/WorkspaceTexts.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

#include <set>
#include <sys/stat.h>

namespace {

using Commits = WorkspaceFixture;

// Counts the events in the stored file without restoring them into a match. A file that cannot be
// read or parsed also gives 0, so a caller should expect a number above zero.
std::size_t savedEventCount(const MatchStore &store)
{
    const auto text = store.readText();
    const auto file = text ? MatchFile::parse(*text) : std::nullopt;
    return file ? file->events.size() : 0;
}

// Three presses are undone and wait as redo steps while the board loses the SHOT button. The first
// redo, the SHOT press, can no longer apply. It must be used up with a notice, so that the next
// two redos reach ATT and DEF.
TEST_F(Commits, RedoAfterABoardEditSkipsTheStepOfAMissingTagAndKeepsTheRest)
{
    runClockFor(seconds(10));
    for (const char *id : {"SHOT", "ATT", "DEF"})
        workspace->pressButton(id);
    for (int i = 0; i < 3; ++i)
        workspace->undo();
    workspace->toggleClock();
    // The match is already empty here, and the reset leaves the waiting redo steps in place; the
    // redos below depend on that.
    workspace->resetMatch();
    ASSERT_TRUE(workspace->selectTab(WorkspaceTab::board));
    workspace->selectButton("SHOT");
    workspace->removeSelectedButton();
    workspace->selectTab(WorkspaceTab::tagging);

    workspace->redo();
    EXPECT_EQ(notice(), "That step no longer fits the board and was skipped.");
    EXPECT_EQ(notice(Language::id), "Langkah itu tidak cocok lagi dengan papan dan dilewati.");
    EXPECT_EQ(eventCount(), 0u);
    workspace->redo();
    workspace->redo();
    ASSERT_EQ(eventCount(), 2u);
    for (const TagEventPtr &event : workspace->matchRegister().events())
        EXPECT_TRUE(workspace->matchRegister().isCategory(event->category))
            << event->category.toStdString();

    // A new clip after the redone ones takes a fresh id.
    runClockFor(seconds(5));
    workspace->pressButton("PP");
    // A set drops duplicates, so three ids for three clips means that the new clip did not take
    // the id of a redone one.
    std::set<std::int64_t> ids;
    for (const TagEventPtr &event : workspace->matchRegister().events())
        ids.insert(event->id);
    EXPECT_EQ(ids.size(), 3u);

    workspace->saveMatchNow();
    EXPECT_EQ(savedEventCount(MatchStore(appFolder.filePath("match.json"))), 3u);
    // Reading the file back proves more than the count above: the clips must also restore against
    // the edited board.
    reopen();
    EXPECT_EQ(eventCount(), 3u);
    EXPECT_EQ(notice(), "Reopened your last match: 3 tags.");
}

// The test's own pointer keeps the clip alive after undo has taken it out of the register, as a
// view holding an old menu would. Each operation has to notice that the clip is no longer in the
// match and leave the clip, the selection and both undo counts alone.
TEST_F(Commits, ActionsOnAClipThatLeftTheMatchChangeNothing)
{
    pressAt("SHOT", seconds(10));
    const TagEventPtr clip = event(0);
    workspace->undo(); // the press: the clip menu a view still shows now names a clip gone
    ASSERT_EQ(eventCount(), 0u);
    const auto undoBefore = workspace->undoHistory().undoCount();
    // The prompt gives a real answer, so an edit that went ahead would change the note. A
    // cancelled prompt would let the check pass for the wrong reason.
    workspace->setPrompts({.askNote = [](const QString &) -> std::optional<QString> {
        return QStringLiteral("late");
    }});
    workspace->moveClipToCategory(clip, "DEF");
    workspace->pressRating(clip, -1);
    workspace->toggleStar(clip);
    workspace->editNote(clip);
    workspace->deleteClip(clip);
    workspace->selectClip(clip);
    EXPECT_EQ(workspace->undoHistory().undoCount(), undoBefore);
    EXPECT_EQ(workspace->undoHistory().redoCount(), 1u) << "the press can still be redone";
    EXPECT_EQ(clip->category, "SHOT");
    EXPECT_EQ(clip->rating, 0);
    EXPECT_FALSE(clip->starred);
    EXPECT_TRUE(clip->note.isEmpty());
    EXPECT_EQ(workspace->selection().selected(), nullptr);
    workspace->redo();
    // Pointers are compared here: redo puts back the same object, not a copy with equal contents.
    EXPECT_EQ(event(0), clip);
}

// The board may be replaced only while the match has no tags. That has to hold when the file has
// been read, not just when the import starts, since a press can come in between.
TEST_F(Commits, ABoardFileReadWhileTagsAreMadeDoesNotReplaceTheBoard)
{
    QTemporaryDir dir;
    Board other = defaultBoard();
    other.name = "Other";
    // The text comes from the program's own writer, so the import cannot be turned down for a
    // malformed file. Only the name differs from the current board, and that shows which board is
    // in place at the end.
    ASSERT_TRUE(BoardFile::write(dir.filePath("other.json"), other));
    QFile written(dir.filePath("other.json"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray boardText = written.readAll();

    // A pipe: the read waits on its worker until the test writes, so the press surely comes while
    // the import is under way.
    const QString pipe = dir.filePath("slow.json");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The call returns with the import still pending, and the task is kept so that it can be
    // awaited after the press.
    QCoro::Task<void> import = workspace->importBoard(pipe);
    pressAt("SHOT", seconds(10));
    QFile writer(pipe);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write(boardText);
    // Closing the writer gives the reader its end of file; until then the read would not finish
    // and the wait below would hang.
    writer.close();
    QCoro::waitFor(std::move(import));
    EXPECT_EQ(eventCount(), 1u) << "the tag survived the import";
    EXPECT_EQ(workspace->board().name, defaultBoard().name);
    EXPECT_EQ(notice(), QString::fromUtf8(WorkspaceTexts::boardLocked.en));
}

// Every user action below announces itself exactly once, with what it changed.
struct Operation
{
    const char *name;
    // May be empty when the previous operation already left the right state. It runs before the
    // spy exists, so its own announcements are not counted.
    std::function<void()> prepare;
    std::function<void()> act;
    // The least that must be announced; further flags are allowed.
    Changes expected;
};

using OneAnnouncement = WorkspaceFixture;

// The operations share one workspace and run in table order, each building on what the last one
// left: redo needs the undo before it, and duplicating needs the button just added. Moving or
// removing an entry can break those after it.
TEST_F(OneAnnouncement, EachOperationAnnouncesOnce)
{
    QTemporaryDir dir;
    const QString boardFile = dir.filePath("board.json");
    const QString video = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath("match25.mp4");
    Workspace &w = *workspace;
    // Lets the reset entry go through without a dialog.
    w.setPrompts({.confirmReset = [](int) {
        return true;
    }});
    // Looked up again at each call, because entries in the table delete and reset clips.
    auto front = [&w] {
        return w.matchRegister().events().front();
    };
    auto withSelectedClip = [&] {
        pressAt("SHOT", seconds(10));
        w.selectClip(front());
    };
    const Operation operations[] = {
        {"press", [&] { runClockFor(seconds(5)); }, [&] { w.pressButton("SHOT"); }, Change::clips},
        {"undo", withSelectedClip, [&] { w.undo(); }, Change::clips},
        {"redo", {}, [&] { w.redo(); }, Change::clips},
        {"trim",
         [&] { w.trimClipLive(front(), front()->start + seconds(1), front()->end, false); },
         [&] { w.finishTrim(); },
         Change::clips | Change::timeline},
        {"mark in", {}, [&] { w.markIn(); }, Change::clips},
        {"retag", {}, [&] { w.moveClipToCategory(front(), "DEF"); }, Change::clips},
        {"rate", {}, [&] { w.pressRating(front(), 1); }, Change::clips},
        {"delete", {}, [&] { w.deleteClips(); }, Change::clips},
        {"hide a pane", {}, [&] { w.paneLayout().hidePane(Pane::tags); }, Change::layout},
        {"divider drag that hides a pane",
         [&] {
             // The entry before this one hid the tags pane, so it has to be showing again for the
             // drag to hide it.
             w.paneLayout().showPane(Pane::tags);
             w.paneLayout().beginDividerDrag(Divider::tags,
                                             holdWithinWindow(w.layout(), 1600, 900, 4));
         },
         [&] { w.paneLayout().dragDivider(-400, 1600, 900, 500); },
         Change::layout},
        {"reset", withSelectedClip, [&] { w.resetMatch(); }, Change::clips | Change::clock},
        {"add button",
         [&] { ASSERT_TRUE(w.selectTab(WorkspaceTab::board)); },
         [&] { w.addButton(ButtonKind::category, Language::en); },
         Change::board},
        {"duplicate button", {}, [&] { w.duplicateSelectedButton(); }, Change::board},
        {"import board",
         [&] { QCoro::waitFor(w.exportBoard(boardFile)); },
         [&] { QCoro::waitFor(w.importBoard(boardFile)); },
         Change::board},
        {"open video", {}, [&] { QCoro::waitFor(w.loadVideo(video)); }, Change::video},
    };
    for (const Operation &operation : operations) {
        SCOPED_TRACE(operation.name);
        if (operation.prepare)
            operation.prepare();
        QSignalSpy spy(&w, &Workspace::changed);
        operation.act();
        // Stops the test on any other count, since the next line reads the first announcement and
        // would fail on an empty spy.
        ASSERT_EQ(spy.count(), 1);
        const auto changes = spy.at(0).at(0).value<Changes>();
        // Masking ignores extra flags: a trim must report clips and timeline, but would still pass
        // if it reported the selection too.
        EXPECT_EQ(changes & operation.expected, operation.expected);
    }
    // An announcement alone does not prove that the video opened.
    EXPECT_TRUE(w.hasVideo());
}

// The inner commit and the focus request happen inside the outer commit, so nothing is sent until
// that one ends. Then a single signal carries layout, clips and focus together, compared exactly
// this time.
TEST_F(OneAnnouncement, NestedCommitsMergeIntoTheOutermost)
{
    QSignalSpy spy(workspace.get(), &Workspace::changed);
    workspace->commit(Change::layout, [&] {
        workspace->commit(Change::clips, [] {});
        workspace->requestFocus();
        EXPECT_EQ(spy.count(), 0);
    });
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<Changes>(), Change::layout | Change::clips | Change::focus);
    // The exception must reach the caller and the announcement must still go out, which brings the
    // count from 1 to 2.
    EXPECT_THROW(workspace->commit(Change::board, [] { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(spy.count(), 2) << "a failed operation still tells what it may have changed";
}

} // namespace
