/*
 * Tests the match workspace together with a real video: opening, tagging, the kick-off, the
 * timeline and the transport keys. Match time is the video position minus the kick-off offset, and
 * the helpers seek by match time while many checks read the video's own position. A load or seek
 * is waited for to its end, but playing and pausing are reported later by the player, so tests
 * poll for them with a spy and a limit. Without a video the stopwatch supplies the time, and
 * several tests check which of the two is in charge.
 */
#include "app/StartDetached.h"
#include "core/MatchRegister.h"
#include "core/TagEventJson.h"
#include "support/WorkspaceFixture.h"
#include "video/VideoSession.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

class VideoWorkspace : public WorkspaceFixture
{
protected:
    // Returns once the open has ended, whether it worked or not. A failure shows only in the
    // notice and in the video path, so tests look there.
    void load(const char *name, bool quiet = false)
    {
        QCoro::waitFor(workspace->loadVideo(fixture(name), quiet));
    }
    // Takes match time, not video time: after a kick-off marked at 10 s, seek(0) puts the video at
    // 10 s.
    void seek(Micros matchTime) { QCoro::waitFor(workspace->seekToMatchTime(matchTime)); }
    // Answers the kick-off question without a dialog and records what was asked. The prompt has to
    // be in place before the kick-off is marked.
    void kickOffAnswering(bool answer)
    {
        workspace->setPrompts({.confirmKickOff = [this, answer](Micros at, int tags) {
            askedAt = at;
            askedTags = tags;
            return answer;
        }});
        QCoro::waitFor(workspace->markKickOff());
    }
    // Minus one, here and in the count below, means that the question has not been asked.
    Micros askedAt{-1};
    int askedTags = -1;
};

// The stopwatch runs for 30 s first, so a match time of 0 afterwards can come only from the video.
TEST_F(VideoWorkspace, OpeningSwitchesTheClockToTheVideo)
{
    runClockFor(seconds(30));
    testing::internal::CaptureStdout();
    load("match25.mp4");
    // Each stage of the open says when it ended, for the support log.
    const QString log = QString::fromStdString(testing::internal::GetCapturedStdout());
    // Each search starts where the last match ended, so the four lines have to appear in this
    // order and not merely be there.
    qsizetype at = 0;
    for (const char *step : {"player created", "mpv tuned", "file opened", "fps read"}) {
        const auto line
            = QRegularExpression(
                  QStringLiteral("video open: %1 at \\d+ ms\n").arg(QLatin1String(step)))
                  .match(log, at);
        ASSERT_TRUE(line.hasMatch()) << step << " after the steps before it, in:\n"
                                     << log.toStdString();
        at = line.capturedEnd();
    }
    ASSERT_TRUE(workspace->hasVideo());
    EXPECT_EQ(workspace->videoPath(), fixture("match25.mp4"));
    EXPECT_TRUE(workspace->openingVideo().isEmpty());
    EXPECT_EQ(workspace->matchTime(), Micros{0})
        << "the stopwatch stopped and the video stands at 0";
    EXPECT_FALSE(workspace->isRunning());
    EXPECT_EQ(workspace->videoSession()->fps(), 25.0);
    // Four options and one frame rate.
    EXPECT_EQ(workspace->videoSession()->bridge().bridgeLog().size(), 5);
    EXPECT_FALSE(workspace->notices().isShown()) << "no tags: no kick-off hint";
}

// Follows one tag and one kick-off through the video, then tries seeks at and beyond both ends.
TEST_F(VideoWorkspace, PressesTagTheMatchTimeShownInTheVideo)
{
    load("match25.mp4");
    seek(seconds(10));
    EXPECT_EQ(workspace->matchTime(), seconds(10));
    workspace->pressButton("SHOT");
    ASSERT_EQ(eventCount(), 1u);
    // The button's clip runs from 5 s before the press to 3 s after it, so a press at 10 s gives
    // 0:05 to 0:13.
    EXPECT_EQ(tagEventText(*event(0)), "TagEvent#1(SHOT 0:05-0:13 [H1])");

    kickOffAnswering(true);
    EXPECT_EQ(askedAt, seconds(10));
    EXPECT_EQ(askedTags, 1);
    // The offset takes the video position of 10 s, which makes the match time 10 - 10 = 0 without
    // the picture moving.
    EXPECT_EQ(workspace->syncOffset(), seconds(10));
    EXPECT_EQ(workspace->matchTime(), Micros{0});
    EXPECT_EQ(notice(), "Kick-off marked at 0:10");
    EXPECT_EQ(notice(Language::id), "Kick-off ditandai di 0:10");

    // The press at 10 s was accepted while paused because no kick-off had been marked. Now the
    // match stands at 0 and has not started, so the same press is refused.
    workspace->pressButton("SHOT");
    EXPECT_EQ(eventCount(), 1u) << "paused at the kick-off: refused";
    EXPECT_EQ(notice(), "Start the clock first (Space).");

    seek(Micros{0});
    EXPECT_EQ(workspace->videoSession()->position(), seconds(10)) << "match time 0 is the kick-off";
    // Ten seconds before the kick-off is 10 - 10 = 0 in the video, the earliest place there is.
    seek(-seconds(10));
    EXPECT_EQ(workspace->videoSession()->position(), Micros{0}) << "the video's first frame";
    // This asks for 90 minutes and 10 s in a video of 30 s. The tolerance of 50 ms leaves room for
    // the last frame, which begins 40 ms before the end.
    seek(minSec(90, 0));
    EXPECT_NEAR(workspace->videoSession()->position().count(), seconds(30).count(), 50'000)
        << "held at the end";
}

// A number of the shot matrix opens its shots with the video at the first, as a click on it in the
// clip list does.
TEST_F(VideoWorkspace, NarrowingTheListTakesTheVideoToItsFirstClip)
{
    load("match25.mp4");
    seek(seconds(12));
    workspace->pressButton("SHOT"); // 7 s to 15 s
    // Moves well away from the clip, so that arriving at its start of 7 s can only be the work of
    // the narrowing.
    seek(seconds(25));
    workspace->narrowClips("matrix", {}, {event(0)});
    // The seek that the narrowing starts is not waited for by the call, so the time is polled for
    // up to 5 s.
    EXPECT_TRUE(QTest::qWaitFor([this] { return workspace->matchTime() == event(0)->start; }, 5000))
        << "at " << workspace->matchTime().count();
}

TEST_F(VideoWorkspace, ACancelledKickOffChangesNothing)
{
    load("match25.mp4");
    seek(seconds(4));
    workspace->pressButton("SHOT");
    seek(seconds(7));
    // Clears what earlier steps may have shown, so that the last check speaks only of the
    // cancelled kick-off.
    workspace->notices().dismiss();
    kickOffAnswering(false);
    EXPECT_EQ(workspace->syncOffset(), Micros{0});
    EXPECT_FALSE(workspace->notices().isShown());
}

// The hint about the kick-off appears here because a tag already exists; opening a video with no
// tags shows none.
TEST_F(VideoWorkspace, ASecondVideoResetsTheKickOffAndAsksForItAgain)
{
    load("match25.mp4");
    seek(seconds(3));
    workspace->pressButton("SHOT");
    kickOffAnswering(true);
    ASSERT_EQ(workspace->syncOffset(), seconds(3));
    load("match2997.mp4");
    EXPECT_EQ(workspace->syncOffset(), Micros{0});
    EXPECT_EQ(workspace->videoPath(), fixture("match2997.mp4"));
    EXPECT_EQ(
        notice(),
        "Scrub to the kick-off, then click Kick-off here so the tags line up with the video.");
    // Four options and one frame rate for each of the two videos. Setting the options again would
    // make it ten.
    EXPECT_EQ(workspace->videoSession()->bridge().bridgeLog().size(), 6) << "options are set once";
}

// Covers both kinds of failure: a first open that fails leaves the stopwatch in charge, and a
// later one leaves the earlier video in place.
TEST_F(VideoWorkspace, AnUnreadableFileReportsAndLeavesTheWorkspaceUsable)
{
    runClockFor(seconds(75)); // the stopwatch runs at 1:15
    load("not-a-video.mp4");
    EXPECT_TRUE(notice().startsWith("Could not open the video: ")) << notice().toStdString();
    EXPECT_TRUE(notice(Language::id).startsWith("Video tidak bisa dibuka: "));
    EXPECT_FALSE(workspace->hasVideo()) << "a failed first open leaves the clock to the stopwatch";
    EXPECT_TRUE(workspace->isRunning());
    EXPECT_EQ(workspace->matchTime(), seconds(75)) << "with its time";
    EXPECT_TRUE(workspace->videoPath().isEmpty());
    workspace->pressButton("SHOT");
    EXPECT_EQ(event(0)->start, seconds(75) - seconds(5)) << "presses go on at the stopwatch's time";
    // Reopening shows that the failed open left nothing in the saved match, neither a video path
    // nor a changed clock.
    reopen();
    EXPECT_EQ(workspace->matchTime(), seconds(75)) << "the file kept the clock";
    EXPECT_TRUE(workspace->videoPath().isEmpty());
    load("match25.mp4");
    seek(seconds(2));
    workspace->pressButton("SHOT");
    EXPECT_EQ(eventCount(), 2u);
    load("empty.mp4");
    EXPECT_EQ(workspace->videoPath(), fixture("match25.mp4"))
        << "a failed later open keeps the video";
}

// Adds only the file name as a parameter, so the same test runs once for each bad file.
class FailedSecondOpen : public VideoWorkspace, public ::testing::WithParamInterface<const char *>
{};

// The video has to be playing when the second open fails, since its place and its playing state
// are both to be brought back.
TEST_P(FailedSecondOpen, KeepsTheFirstVideoPlayingWhereItWas)
{
    load("match25.mp4");
    seek(seconds(10));
    workspace->toggleClock();
    QSignalSpy changed(workspace.get(), &Workspace::changed);
    // The clock counts as running only once the player says so, which comes after toggleClock
    // returns. The loop allows about 2 s.
    for (int i = 0; i < 40 && !workspace->isRunning(); ++i)
        changed.wait(50);
    ASSERT_TRUE(workspace->isRunning());
    load(GetParam());
    EXPECT_TRUE(notice().contains(QString::fromUtf8(GetParam()))) << notice().toStdString();
    EXPECT_EQ(workspace->videoPath(), fixture("match25.mp4"));
    VideoSession &video = *workspace->videoSession();
    // The length is asked of the player, so it shows that the first file is loaded again and not
    // only that its path was kept.
    EXPECT_NEAR(video.duration().count(), seconds(30).count(), 100'000) << "the file is back";
    EXPECT_EQ(video.fps(), 25.0);
    QSignalSpy moved(&workspace->matchTimeNotifier(), &MatchTimeNotifier::changed);
    // Reaching 11 s from 10 proves that the video really plays. The upper limit of 14 s below
    // rules out a jump further on.
    for (int i = 0; i < 40 && video.position() < seconds(11); ++i)
        moved.wait(50);
    EXPECT_TRUE(workspace->isRunning()) << "and plays on";
    EXPECT_GE(video.position(), seconds(11)) << "from where it was";
    EXPECT_LT(video.position(), seconds(14));
    workspace->pressButton("SHOT");
    EXPECT_EQ(eventCount(), 1u) << "presses tag a time the picture shows";
    workspace->toggleClock();
}

// The audio file is a bad one here although the player can open it: it has no frame rate, and the
// workspace keeps the first video instead.
INSTANTIATE_TEST_SUITE_P(BadFiles,
                         FailedSecondOpen,
                         ::testing::Values("not-a-video.mp4", "empty.mp4", "audio-only.m4a"));

// The offset, the clock and the tag are all set to different values before reopening, so a mix-up
// between them would show.
TEST_F(VideoWorkspace, ReopensTheMatchWithItsVideoOffsetAndClock)
{
    load("match with spaces ñ é.mp4");
    seek(seconds(5));
    workspace->pressButton("ATT");
    seek(seconds(2));
    kickOffAnswering(true);
    seek(seconds(4)); // video at 6 s
    reopen();
    EXPECT_EQ(workspace->videoPath(), fixture("match with spaces ñ é.mp4"));
    EXPECT_EQ(workspace->syncOffset(), seconds(2));
    // A match time of 4 s needs both the video position of 6 s and the offset of 2 s to come back.
    EXPECT_NEAR(workspace->matchTime().count(), seconds(4).count(), 1000);
    EXPECT_EQ(eventCount(), 1u);
    EXPECT_FALSE(event(0)->open);
    EXPECT_EQ(notice(), "Reopened your last match: 1 tag.");
}

TEST_F(VideoWorkspace, PlayingTheVideoRunsTheClock)
{
    load("match25.mp4");
    QSignalSpy published(&workspace->matchTimeNotifier(), &MatchTimeNotifier::changed);
    workspace->toggleClock();
    // The spy is made after the toggle, but the loop checks the state before it waits, so a signal
    // sent in between is not missed for good.
    QSignalSpy state(workspace.get(), &Workspace::changed);
    for (int i = 0; i < 50 && !workspace->isRunning(); ++i)
        state.wait(100);
    ASSERT_TRUE(workspace->isRunning());
    // Waits until the match time has moved to half a second, which shows that the video's progress
    // reaches the clock.
    for (int i = 0; i < 50 && workspace->matchTime() < seconds(0.5); ++i)
        published.wait(100);
    workspace->pressButton("SHOT");
    ASSERT_EQ(eventCount(), 1u) << "playing before the kick-off counts as running";
    // The clip ends 3 s after the press, so an end beyond 3 s means the press was tagged at a time
    // after 0.
    EXPECT_GT(event(0)->end, seconds(3));
    workspace->toggleClock();
}

} // namespace

namespace {

// With the kick-off at 10 s, 30 - 10 = 20 s are left to span.
TEST_F(VideoWorkspace, TheTimelineSpansThePlayableRestOfTheVideoAndFollowsSeeks)
{
    load("match25.mp4"); // 30 s
    seek(seconds(10));
    kickOffAnswering(true);
    EXPECT_NEAR(workspace->matchLength(), 20, 0.05) << "the video after the kick-off";
    workspace->zoomFit();
    // This is a reference to the workspace's own view, so the checks further down see its later
    // changes.
    const TimelineView &view = workspace->timelineView();
    EXPECT_EQ(view.start(), 0.0);
    EXPECT_NEAR(view.span(), 20, 0.05);

    workspace->setTimelineWindow(0, 8);
    seek(seconds(6));
    EXPECT_EQ(view.start(), 0.0) << "inside the window: it stays";
    // The time 15 lies outside the window of 0 to 8, so the window moves. It keeps its span of 8
    // and starts a quarter of it earlier: 15 - 8 / 4 = 13.
    seek(seconds(15));
    EXPECT_DOUBLE_EQ(*view.start(), 13) << "a quarter span before the time";
}

// Adds a wait for single frame steps, whose new position may arrive after the step's task has
// ended.
class Transport : public VideoWorkspace
{
protected:
    // Waits for the player's position report after a step that sends none of its own.
    Micros settled(Micros before)
    {
        // Gives up after about 2 s and returns the old position, so the caller's comparison fails
        // instead of the test hanging.
        QSignalSpy moved(&workspace->matchTimeNotifier(), &MatchTimeNotifier::changed);
        for (int i = 0; i < 40 && workspace->videoSession()->position() == before; ++i)
            moved.wait(50);
        return workspace->videoSession()->position();
    }
};

// Each press doubles the speed up to 8 and then stays there. Changing direction does not climb
// down the ladder: from 8 forward the next press gives -1.
TEST_F(Transport, TheShuttleLaddersClimbAndStopResets)
{
    load("match25.mp4");
    std::vector<int> forward;
    for (int i = 0; i < 5; ++i) {
        workspace->shuttleForward();
        forward.push_back(workspace->shuttle());
    }
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 4, 8, 8}));
    workspace->shuttleReverse();
    EXPECT_EQ(workspace->shuttle(), -1) << "J after L starts reversing at 1x";
    // The list starts with the -1 already reached, so four more presses make five values.
    std::vector<int> reverse{workspace->shuttle()};
    for (int i = 0; i < 4; ++i) {
        workspace->shuttleReverse();
        reverse.push_back(workspace->shuttle());
    }
    EXPECT_EQ(reverse, (std::vector<int>{-1, -2, -4, -8, -8}));
    workspace->shuttleStop();
    EXPECT_EQ(workspace->shuttle(), 0);
    EXPECT_FALSE(workspace->isRunning());
}

// At 8 times the speed, 2 s of video take about a quarter of a second, so the start is reached
// well within the 4 s the loop allows.
TEST_F(Transport, ReverseShuttleRunsBackToTheStartAndStops)
{
    load("match25.mp4");
    seek(seconds(2));
    for (int i = 0; i < 4; ++i)
        workspace->shuttleReverse(); // 8x backwards
    QSignalSpy changed(workspace.get(), &Workspace::changed);
    // The player says it has paused a moment after the shuttle ends.
    for (int i = 0; i < 40 && (workspace->shuttle() != 0 || workspace->isRunning()); ++i)
        changed.wait(100);
    EXPECT_EQ(workspace->shuttle(), 0);
    EXPECT_EQ(workspace->videoSession()->position(), Micros{0});
    EXPECT_FALSE(workspace->isRunning()) << "paused at the start";
}

// The number of presses doubles as the speed, which holds only for 1 and 2, since a third press
// gives 4 times the speed. The video is loaded again for each.
TEST_F(Transport, ReverseShuttlePlaysBackAtItsSpeed)
{
    for (const int presses : {1, 2}) {
        load("match720.mp4");
        seek(seconds(25));
        for (int i = 0; i < presses; ++i)
            workspace->shuttleReverse();
        VideoSession &video = *workspace->videoSession();
        QSignalSpy moved(&workspace->matchTimeNotifier(), &MatchTimeNotifier::changed);
        // Backward playback first decodes the group of pictures it starts in.
        for (int i = 0; i < 60 && video.position() >= seconds(25); ++i)
            moved.wait(50);
        const Micros from = video.position();
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(3000);
        // The nominal distance in microseconds: two presses over 3,000 ms give 6,000,000, of which
        // at least 5,400,000 must have been covered.
        const double nominal = presses * clock.elapsed() * 1000.0;
        EXPECT_GE((from - video.position()).count(), 0.9 * nominal) << presses << "x";
        workspace->shuttleStop();
        const Micros stopped = video.position();
        // Still running backwards, even at normal speed, the video would move about 300 ms in this
        // time, three times the tolerance.
        QTest::qWait(300);
        EXPECT_NEAR(video.position().count(), stopped.count(), 100'000)
            << "K keeps the picture where it is";
    }
}

// At 25 fps five frames are 0.2 s and one is 0.04 s, so the stops are 10.2, 10.24 and 10.04.
TEST_F(Transport, FrameStepsMoveOneAndFiveFrames)
{
    load("match25.mp4");
    seek(seconds(10));
    QCoro::waitFor(workspace->stepFrames(5));
    EXPECT_NEAR(workspace->videoSession()->position().count(), seconds(10.2).count(), 1000);
    QCoro::waitFor(workspace->stepFrames(1));
    // The single step goes through settled with the old position, while the steps of five are
    // checked as soon as their task ends.
    EXPECT_NEAR(settled(seconds(10.2)).count(), seconds(10.24).count(), 1000);
    QCoro::waitFor(workspace->stepFrames(-5));
    EXPECT_NEAR(workspace->videoSession()->position().count(), seconds(10.04).count(), 1000);
    workspace->shuttleForward();
    QCoro::waitFor(workspace->stepFrames(-1));
    EXPECT_EQ(workspace->shuttle(), 0) << "a step ends the shuttle";
}

TEST_F(Transport, QuickStepsEachLandInOrder)
{
    load("match2997.mp4");
    seek(seconds(10));
    // One frame in microseconds, about 33,367. Ten presses of one frame are thus about 333,667,
    // and six of five frames about 1,001,000.
    const double frame = 1001.0 / 30000 * 1e6;
    struct Presses
    {
        int frames;
        int count;
    };
    // Each round measures from where the last one ended, and forward and backward rounds undo each
    // other, so the position stays near 10 s.
    for (const auto &[frames, count] :
         {Presses{-1, 10}, Presses{1, 10}, Presses{5, 6}, Presses{-5, 6}, Presses{-1, 3}}) {
        const Micros from = workspace->videoSession()->position();
        // Most presses come while a step is on its way and join it.
        std::vector<QCoro::Task<void>> presses;
        for (int i = 0; i < count; ++i) {
            presses.push_back(workspace->stepFrames(frames));
            QTest::qWait(15);
        }
        // All the tasks are kept and waited for, so the position is read only when the last press
        // has landed.
        for (auto &press : presses)
            QCoro::waitFor(std::move(press));
        EXPECT_NEAR(
            (workspace->videoSession()->position() - from).count(), frames * count * frame, 1000)
            << count << " presses of " << frames;
    }
}

// The second argument marks a press as the repeat of a held key. Such a press is dropped while a
// step is running, unlike separate presses, which all count.
TEST_F(Transport, AHeldKeyStepsOnlyWhenTheLastStepHasLanded)
{
    load("match25.mp4");
    seek(seconds(10));
    auto pressed = workspace->stepFrames(-1);
    // The repeats are sent while the first step is still on its way. If they were kept, the
    // position would end near 9.16 s instead of 9.96.
    for (int i = 0; i < 20; ++i)
        startDetached(workspace->stepFrames(-1, true));
    QCoro::waitFor(std::move(pressed));
    EXPECT_NEAR(workspace->videoSession()->position().count(), seconds(9.96).count(), 1000)
        << "repeats that came while the step ran are not kept for later";
    // With nothing running, a repeat steps like any other press, from 9.96 to 9.92.
    QCoro::waitFor(workspace->stepFrames(-1, true));
    EXPECT_NEAR(workspace->videoSession()->position().count(), seconds(9.92).count(), 1000);
}

class AwkwardFile : public Transport, public ::testing::WithParamInterface<const char *>
{};

// Uses no fixed frame length: it compares each position with the one before it or with the end,
// which also works where frames are unevenly spaced.
TEST_P(AwkwardFile, SeeksStepsAndPlaysToItsEnd)
{
    load(GetParam());
    ASSERT_EQ(workspace->videoPath(), fixture(GetParam())) << notice().toStdString();
    VideoSession &video = *workspace->videoSession();
    const Micros end = video.duration();
    // The steps below need room before the last second, so a file too short for that stops the
    // test here.
    ASSERT_GT(end, seconds(3));
    seek(end - seconds(1));
    // The frame really shown, which may lie a little off the target, is what the step back and
    // forth has to return to.
    const Micros before = video.position();
    EXPECT_NEAR(before.count(), (end - seconds(1)).count(), 100'000);
    QCoro::waitFor(workspace->stepFrames(-1));
    EXPECT_LT(video.position(), before);
    QCoro::waitFor(workspace->stepFrames(1));
    EXPECT_NEAR(video.position().count(), before.count(), 1000) << "and back to the same frame";
    workspace->toggleClock();
    QSignalSpy changed(workspace.get(), &Workspace::changed);
    // Right after the toggle the player may not be running yet, so the position is checked as
    // well. Without it the loop could end before the video had begun to play.
    for (int i = 0; i < 60 && (workspace->isRunning() || video.position() < end - seconds(0.2));
         ++i)
        changed.wait(50);
    EXPECT_FALSE(workspace->isRunning()) << "it stops at its end";
    EXPECT_LE(video.position(), end);
    EXPECT_GE(video.position(), end - seconds(0.2));
}

INSTANTIATE_TEST_SUITE_P(Files, AwkwardFile, ::testing::Values("vfr.mkv", "stops-midway.ts"));

// A kick-off at 3 s makes the start of the video differ from match time 0, so going to the wrong
// one of the two would show.
TEST_F(Transport, StartAndEndOfTheVideoIgnoreTheKickOff)
{
    load("match25.mp4");
    seek(seconds(3));
    kickOffAnswering(true);
    workspace->goToEnd();
    QSignalSpy moved(&workspace->matchTimeNotifier(), &MatchTimeNotifier::changed);
    for (int i = 0; i < 40 && workspace->videoSession()->position() < seconds(29); ++i)
        moved.wait(50);
    EXPECT_GT(workspace->videoSession()->position(), seconds(29));
    workspace->goToStart();
    for (int i = 0; i < 40 && workspace->videoSession()->position() > Micros{0}; ++i)
        moved.wait(50);
    EXPECT_EQ(workspace->videoSession()->position(), Micros{0});
    // The video's start lies 3 s before the kick-off, yet the match time reads 0 and not -3.
    EXPECT_EQ(workspace->matchTime(), Micros{0});
}

// The video has to be at its end before the toggle, or a single press would just play on from
// where it stood.
TEST_F(Transport, PlayAtTheEndStartsOverAtOnce)
{
    load("match25.mp4");
    workspace->goToEnd();
    QSignalSpy moved(&workspace->matchTimeNotifier(), &MatchTimeNotifier::changed);
    for (int i = 0; i < 40 && workspace->videoSession()->position() < seconds(29); ++i)
        moved.wait(50);
    ASSERT_GT(workspace->videoSession()->position(), seconds(29));
    workspace->toggleClock();
    // Waits for playing and for a position between 0 and 5 s together. A position still at the
    // end, or at 0 before playback moves, does not count.
    for (int i = 0; i < 60
                    && !(workspace->isRunning() && workspace->videoSession()->position() > Micros{0}
                         && workspace->videoSession()->position() < seconds(5));
         ++i)
        moved.wait(50);
    EXPECT_TRUE(workspace->isRunning()) << "the first press plays";
    EXPECT_LT(workspace->videoSession()->position(), seconds(5)) << "from the beginning";
    workspace->toggleClock();
}

// The stopwatch has no speeds and no reverse, so both shuttle directions leave it running and only
// the stop ends it.
TEST_F(Transport, WithoutAVideoTheShuttleKeysDriveTheStopwatch)
{
    workspace->shuttleForward();
    EXPECT_TRUE(workspace->isRunning());
    workspace->shuttleForward();
    EXPECT_TRUE(workspace->isRunning()) << "a second L does not stop it";
    workspace->shuttleReverse();
    EXPECT_TRUE(workspace->isRunning());
    workspace->shuttleStop();
    EXPECT_FALSE(workspace->isRunning());
}

} // namespace
