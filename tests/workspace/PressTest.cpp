/*
 * Checks what a button press does to the match, the undo history and the stopwatch, driving a
 * Workspace through the shared fixture. Tests move match time by hand with runClockFor, advance
 * and clockAt, so clip times can be compared exactly. A press needs a started clock; it then
 * opens, closes or labels a clip, and the undo history grows only when a clip is created. Signal
 * spies are attached after set-up steps whose own announcements must not be counted.
 */
#include "app/UpdaterHooks.h"
#include "core/TagEventJson.h"
#include "support/WorkspaceFixture.h"

#include <QSignalSpy>

namespace {

using Presses = WorkspaceFixture;

TEST_F(Presses, AreRefusedUntilTheClockHasStarted)
{
    QSignalSpy changed(workspace.get(), &Workspace::changed);
    workspace->pressButton("SHOT");
    EXPECT_EQ(eventCount(), 0u);
    EXPECT_EQ(notice(), "Start the clock first (Space).");
    EXPECT_EQ(notice(Language::id), "Jalankan jam dulu (Spasi).");
    EXPECT_TRUE(workspace->flashButton().buttonId().isEmpty());
    // Does not require an announcement; it only limits what one may carry, since a refused press
    // must not report a change to the match.
    for (const QList<QVariant> &announced : changed)
        EXPECT_EQ(announced.at(0).value<Changes>(), Change::focus) << "nothing but the keyboard";
    EXPECT_EQ(workspace->undoHistory().undoCount(), 0u);
}

TEST_F(Presses, OnAPausedClockAreTaggedAtThePausedTime)
{
    clockAt(minSec(3, 0));
    ASSERT_FALSE(workspace->isRunning());
    workspace->pressButton("SHOT");
    ASSERT_EQ(eventCount(), 1u);
    // SHOT reaches 5 s back and 3 s forward, so a press at 3:00 gives 2:55-3:03.
    EXPECT_EQ(tagEventText(*event(0)), "TagEvent#1(SHOT 2:55-3:03 [H1])");
    EXPECT_EQ(workspace->flashButton().buttonId(), "SHOT");
}

TEST_F(Presses, RunOneUpdateAndRecordOnlyTheClipsTheyCreate)
{
    runClockFor(seconds(10));
    QSignalSpy changed(workspace.get(), &Workspace::changed);
    workspace->pressButton("ATT");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(workspace->undoHistory().undoCount(), 1u);

    advance(seconds(20));
    // DEF closes the running ATT at 0:30 and opens its own clip at the same moment: two clips
    // change, but one record is added.
    workspace->pressButton("DEF");
    EXPECT_EQ(workspace->undoHistory().undoCount(), 2u) << "one record per press";
    EXPECT_EQ(tagEventText(*event(0)), "TagEvent#1(ATT 0:10-0:30 [H1])");
    EXPECT_EQ(tagEventText(*event(1)), "TagEvent#2(DEF 0:30-0:30 OPEN [H1])");

    advance(seconds(5));
    workspace->pressButton("DEF");
    // The DEF clip has already closed at 0:35, yet GOAL still lands on it as a label instead of
    // making a third clip.
    workspace->pressButton("GOAL");
    EXPECT_EQ(workspace->undoHistory().undoCount(), 2u) << "closing and labelling record nothing";
    EXPECT_EQ(tagEventText(*event(1)), "TagEvent#2(DEF 0:30-0:35 [H1,GOAL])");
}

TEST_F(Presses, FlashTheButtonBriefly)
{
    runClockFor(seconds(1));
    QSignalSpy flash(&workspace->flashButton(), &FlashButton::changed);
    workspace->pressButton("GOAL");
    EXPECT_EQ(workspace->flashButton().buttonId(), "GOAL");
    // wait() needs a signal that arrives after it is called, so the one that began the flash
    // cannot satisfy it.
    ASSERT_TRUE(flash.wait(1000));
    EXPECT_TRUE(workspace->flashButton().buttonId().isEmpty());
}

TEST_F(Presses, AllOffClosesEveryRunningClipAtTheCurrentTime)
{
    runClockFor(seconds(10));
    workspace->pressButton("ATT");
    workspace->pressButton("PP");
    advance(seconds(7));
    workspace->allOff();
    EXPECT_FALSE(workspace->matchRegister().isRunning("ATT"));
    EXPECT_FALSE(workspace->matchRegister().isRunning("PP"));
    // ATT and PP run side by side; PP opened at 10 s and is cut at 10 + 7 = 17 s.
    EXPECT_EQ(event(1)->end, seconds(17));
    EXPECT_EQ(workspace->undoHistory().undoCount(), 2u);
}

TEST_F(Presses, TheWhistleStartsAndStopsTheStopwatch)
{
    QSignalSpy published(&workspace->matchTimeNotifier(), &MatchTimeNotifier::changed);
    workspace->toggleClock();
    EXPECT_TRUE(workspace->isRunning());
    EXPECT_TRUE(UpdaterHooks::anyMatchRunning());
    advance(seconds(5));
    ASSERT_TRUE(published.wait(1000)) << "the ticker publishes while it runs";
    EXPECT_EQ(workspace->matchTimeNotifier().value(), seconds(5));
    workspace->toggleClock();
    EXPECT_FALSE(workspace->isRunning());
    EXPECT_FALSE(UpdaterHooks::anyMatchRunning());
    // The stopwatch is stopped, so these 5 s must not count: 5 s before the stop plus 1 s after
    // the restart gives 6 s.
    advance(seconds(5));
    EXPECT_EQ(workspace->matchTime(), seconds(5));
    workspace->toggleClock();
    advance(seconds(1));
    EXPECT_EQ(workspace->matchTime(), seconds(6)) << "the base offset and elapsed time carry on";
}

TEST_F(Presses, TheBoardIsEditableOnlyWhileNothingWouldBeLost)
{
    EXPECT_TRUE(workspace->canEdit());
    clockAt(seconds(5));
    EXPECT_FALSE(workspace->canEdit());
    // With the clock moved but no clips made, the reset goes through without a prompt. Once SHOT
    // has made a clip, it needs a confirmation.
    workspace->resetMatch();
    EXPECT_TRUE(workspace->canEdit());
    pressAt("SHOT", seconds(1));
    workspace->resetMatch(); // unconfirmed: no prompt answers
    EXPECT_FALSE(workspace->canEdit());
}

TEST_F(Presses, ClosingTheWorkspaceRemovesItsUpdaterHooks)
{
    // The clock is still running at close(); a hook left behind would keep anyMatchRunning() true.
    workspace->toggleClock();
    EXPECT_TRUE(UpdaterHooks::anyMatchRunning());
    workspace->close();
    EXPECT_FALSE(UpdaterHooks::anyMatchRunning());
}

} // namespace
