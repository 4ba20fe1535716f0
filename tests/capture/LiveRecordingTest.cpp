// Recording while tagging, end to end with real components: a camera streaming over loopback is
// recorded, the recording is the match's video while it grows, presses land on it, and Stop
// leaves an MP4 in its place with the kick-off and every clip where they were.
#include "capture/LiveRecording.h"
#include "app/AppContext.h"
#include "capture/LoopbackCamera.h"
#include "export/ClipExporter.h"
#include "reel/ReelMaker.h"
#include "support/TempAppFolder.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// Writes the result through out, so a test can poll an empty optional with a time limit while the
// event loop carries the coroutine on. A QCoro task starts running at the call, before anyone
// awaits it. The source and folder are taken by value, so the coroutine's frame holds its own
// copies and temporaries in the caller's argument list may go.
QCoro::Task<void> startInto(LiveRecording *live,
                            CaptureSource source,
                            QString folder,
                            std::optional<Result<bool, LiveRecording::Reason>> *out)
{
    *out = co_await live->start(source, folder);
}

QCoro::Task<void> stopInto(LiveRecording *live,
                           std::optional<Result<QString, LiveRecording::Reason>> *out)
{
    *out = co_await live->stop();
}

QCoro::Task<void> finishLeftOverInto(LiveRecording *live,
                                     QString growing,
                                     std::optional<Result<QString, LiveRecording::Reason>> *out)
{
    *out = co_await live->finishLeftOver(growing);
}

TEST(LiveRecording, TheRecordingIsTheVideoWhileItGrowsAndItsMp4TakesItsPlaceAtStop)
{
    TempAppFolder folder;
    AppContext context{folder.folder()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    // Runs the event loop until the match is reopened, so the recording below starts on a
    // workspace that has finished loading.
    QCoro::waitFor(workspace.reopenLastMatch());
    LoopbackCamera camera;
    LiveRecording live(workspace, locateFfmpeg());
    const QString recordings = folder.folder().path() + QStringLiteral("/recordings");

    std::optional<Result<bool, LiveRecording::Reason>> started;
    auto starting = startInto(&live, *captureAddress(camera.address()), recordings, &started);
    // The wait spins the event loop, which the pending start needs to get on, and gives up after
    // 20 s. A started that is still empty then means no answer came, as distinct from an answer
    // that holds an error.
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.has_value(); }, 20'000));
    ASSERT_TRUE(started->ok()) << started->error()(Language::en).toStdString();
    ASSERT_TRUE(live.isRecording());
    EXPECT_EQ(workspace.videoPath(), live.growingFile()) << "the recording is the match's video";
    EXPECT_TRUE(workspace.videoSession()->isGrowing());

    std::optional<Result<bool, LiveRecording::Reason>> second;
    auto again = startInto(&live, *captureAddress(camera.address()), recordings, &second);
    // There is no wait before this check: the refusal has to come before the coroutine first
    // suspends, so second is already filled when startInto returns.
    ASSERT_TRUE(second.has_value() && !second->ok()) << "one source at a time";

    // Kick-off on the first frame, then play along with the recording and tag.
    QCoro::waitFor(workspace.markKickOff());
    // The sync offset is the video time of match time zero: with an offset of 2 s, video position
    // 5 s is match time 3 s. It is kept here to show that changing the file at Stop does not shift
    // it.
    const Micros kickOff = workspace.syncOffset();
    workspace.toggleClock();
    QTest::qWait(2500);
    workspace.pressButton(QStringLiteral("SHOT"));
    ASSERT_EQ(workspace.matchRegister().events().size(), 1u);
    const TagEventPtr clip = workspace.matchRegister().events().front();
    const Micros start = clip->start;
    const Micros end = clip->end;
    EXPECT_GT(workspace.videoSession()->position(), 1s) << "the video played on as it grew";
    // Taken before the stop, because afterwards the workspace names the MP4 and this path is
    // needed to check that the old file is gone.
    const QString growing = live.growingFile();

    // Back to the start of the recording, a moment, then Live: the picture goes past anything
    // played so far, to where the recording has come, and plays on.
    QCoro::waitFor(workspace.pauseVideo());
    // Read after the pause, so it is a position that stands still. The recording then grows for at
    // least the 1.5 s waited below, and Live must land more than 1 s past this point, which leaves
    // about half a second for lag at the edge.
    const Micros playedTo = workspace.videoSession()->position();
    QCoro::waitFor(workspace.seekToMatchTime(Micros{0}));
    QTest::qWait(1500);
    workspace.goToEnd();
    // goToEnd is not awaited, so its effect is polled. The position is compared only once the
    // video plays again, or it could still be the one near the kick-off.
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace.videoSession()->isPlaying(); }, 5000));
    EXPECT_GT(workspace.videoSession()->position(), playedTo + 1s)
        << "the edge, beyond the length libmpv reported a moment ago";

    std::optional<Result<QString, LiveRecording::Reason>> stopped;
    auto stopping = stopInto(&live, &stopped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.has_value(); }, 30'000));
    ASSERT_TRUE(stopped->ok()) << stopped->error()(Language::en).toStdString();
    const QString mp4 = stopped->value();
    EXPECT_FALSE(live.isRecording());
    EXPECT_EQ(workspace.videoPath(), mp4);
    EXPECT_FALSE(workspace.videoSession()->isGrowing());
    EXPECT_EQ(QFileInfo(mp4).suffix(), QStringLiteral("mp4"));
    EXPECT_GT(playableSeconds(mp4), 2.0) << "the MP4 plays whole";
    EXPECT_FALSE(QFileInfo::exists(growing)) << "the growing file went once its MP4 opened";
    EXPECT_EQ(workspace.syncOffset(), kickOff) << "the kick-off stays";
    EXPECT_EQ(clip->start, start);
    EXPECT_EQ(clip->end, end);
    workspace.close();
}

// What the analyst's window holds while recording: the match, its recording, a camera.
struct RecordingDesk
{
    // The order of these members matters: each is built from those above it, and they are
    // destroyed in reverse. The recording goes before the workspace it refers to, and the
    // temporary folder goes last. The destructor's body runs before any of that, so the workspace
    // is closed while everything is still there.
    TempAppFolder folder;
    AppContext context{folder.folder()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    LoopbackCamera camera;
    LiveRecording live{workspace, locateFfmpeg()};
    QString recordings = folder.folder().path() + QStringLiteral("/recordings");

    RecordingDesk() { QCoro::waitFor(workspace.reopenLastMatch()); }
    ~RecordingDesk() { workspace.close(); }

    // A failed ASSERT returns only from this function, not from the test, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE to end there too. ASSERT also needs a function that returns void,
    // which is why nothing is handed back.
    void start()
    {
        std::optional<Result<bool, LiveRecording::Reason>> started;
        auto starting = startInto(&live, *captureAddress(camera.address()), recordings, &started);
        ASSERT_TRUE(QTest::qWaitFor([&] { return started.has_value(); }, 20'000));
        ASSERT_TRUE(started->ok()) << started->error()(Language::en).toStdString();
    }
    // Returns a value, so it can only use EXPECT: after a timeout it still returns, with an empty
    // optional. Callers must check that there is a result before they look inside it.
    std::optional<Result<QString, LiveRecording::Reason>> stop()
    {
        std::optional<Result<QString, LiveRecording::Reason>> stopped;
        auto stopping = stopInto(&live, &stopped);
        EXPECT_TRUE(QTest::qWaitFor([&] { return stopped.has_value(); }, 30'000));
        return stopped;
    }
};

TEST(LiveRecording, AStartThatFailsSaysWhyAndLeavesNoFileBehind)
{
    RecordingDesk desk;
    // Nothing listens on port 1 of this machine: ffmpeg gives up at once.
    std::optional<Result<bool, LiveRecording::Reason>> started;
    auto starting = startInto(&desk.live,
                              *captureAddress(QStringLiteral("http://127.0.0.1:1/live")),
                              desk.recordings,
                              &started);
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.has_value(); }, 20'000));
    ASSERT_FALSE(started->ok());
    // Only the fixed opening is compared, since what follows it is ffmpeg's own wording.
    EXPECT_TRUE(started->error()(Language::en).startsWith("ffmpeg said: "))
        << started->error()(Language::en).toStdString();
    EXPECT_FALSE(desk.live.isRecording());
    EXPECT_TRUE(desk.workspace.videoPath().isEmpty());
    // A folder that does not exist lists as empty too, so this holds whether or not the failed
    // start had already made it.
    EXPECT_TRUE(QDir(desk.recordings).entryList(QDir::Files).isEmpty())
        << QDir(desk.recordings).entryList(QDir::Files).join(' ').toStdString();
}

// The analyst opens another video while recording, then stops: that video stays, and the
// recording is kept for the match that names it.
TEST(LiveRecording, AStopAfterAnotherVideoWasOpenedLeavesThatVideoAndKeepsTheRecording)
{
    RecordingDesk desk;
    ASSERT_NO_FATAL_FAILURE(desk.start());
    const QString recording = desk.live.growingFile();
    QTest::qWait(1500);
    const QString other
        = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"));
    QCoro::waitFor(desk.workspace.loadVideo(other));
    ASSERT_EQ(desk.workspace.videoPath(), other);
    // This is the offset that belongs to the other video, read once that video is open; the stop
    // must not carry the recording's kick-off over to it.
    const Micros kickOff = desk.workspace.syncOffset();

    const auto stopped = desk.stop();
    ASSERT_TRUE(stopped.has_value());
    ASSERT_TRUE(stopped->ok()) << stopped->error()(Language::en).toStdString();
    // Success here means the recording was closed, not that it was turned into an MP4: the value
    // is the growing file's own path, and it still counts as left over, so it can be finished
    // later.
    EXPECT_EQ(stopped->value(), recording);
    EXPECT_TRUE(LiveRecording::isLeftOver(stopped->value()));
    EXPECT_FALSE(desk.live.isRecording());
    EXPECT_EQ(desk.workspace.videoPath(), other) << "the video chosen since is not replaced";
    EXPECT_EQ(desk.workspace.syncOffset(), kickOff);
    EXPECT_GT(playableSeconds(recording), 1.0) << "the recording plays as it is";
    // The MP4 would lie beside the recording under the same name. completeBaseName drops only the
    // last suffix, so "a.b.mkv" gives "a.b.mp4" and dots within the name survive.
    const QString mp4 = QFileInfo(recording).path() + QLatin1Char('/')
                        + QFileInfo(recording).completeBaseName() + ".mp4";
    EXPECT_FALSE(QFileInfo::exists(mp4));

    // Finishing it while another video is open (as when one is opened while its MP4 is made)
    // leaves that video too.
    std::optional<Result<QString, LiveRecording::Reason>> finished;
    auto finishing = finishLeftOverInto(&desk.live, recording, &finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.has_value(); }, 30'000));
    ASSERT_TRUE(finished->ok()) << finished->error()(Language::en).toStdString();
    // With another video open, finishing is again a success that changes nothing: the same path
    // comes back, the file stays and no MP4 is left beside it.
    EXPECT_EQ(finished->value(), recording);
    EXPECT_EQ(desk.workspace.videoPath(), other);
    EXPECT_TRUE(QFileInfo::exists(recording));
    EXPECT_FALSE(QFileInfo::exists(mp4));
}

// How long the camera stays away once the drop is noticed (3 s after its last picture): about 5 s
// in all, and long enough that the player's reader gives up at the end of what was written; the
// analyst watches live, or replays a moment and goes back with Live once the camera is back.
struct Away
{
    const char *name;
    // Counted from the reconnecting signal, not from the drop itself. With about 3 s before the
    // drop is noticed, 2500 ms makes some 5.5 s away and 5000 ms some 8 s.
    std::chrono::milliseconds afterNoticed;
    bool replaying = false;
};

class ASourceThatDrops : public testing::TestWithParam<Away>
{};

TEST_P(ASourceThatDrops, GoesOnInTheSameRecordingAfterItsGapAndTheAnalystIsLiveAgain)
{
    RecordingDesk desk;
    // The spy and the connection below are made before the recording starts, so no signal can be
    // missed. gap stays empty until the source is back, which is what the later wait polls.
    QSignalSpy reconnecting(&desk.live, &LiveRecording::reconnecting);
    std::optional<Micros> gap;
    QObject::connect(&desk.live, &LiveRecording::reconnected, [&gap](Micros away) { gap = away; });
    ASSERT_NO_FATAL_FAILURE(desk.start());
    QElapsedTimer recording;
    recording.start();
    QCoro::waitFor(desk.workspace.markKickOff());
    desk.workspace.toggleClock();
    QTest::qWait(2000);

    // Measured just before the camera goes, as the lower bound for where the gap may begin.
    // Pictures already on their way can still be written after it, so the check below allows up to
    // 1 s more.
    const Micros recordedAtDrop = QCoro::waitFor(desk.workspace.videoSession()->recordedLength());
    if (GetParam().replaying) {
        // About 2 s have been played, so 1.5 s back is still after the kick-off. The pause is what
        // marks the analyst as replaying: when the source returns, a paused video must not be
        // pulled to the edge.
        QCoro::waitFor(desk.workspace.seekToMatchTime(desk.workspace.matchTime() - 1500ms));
        QCoro::waitFor(desk.workspace.pauseVideo());
    }
    desk.camera.drop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reconnecting.count() == 1; }, 10'000))
        << "a source that sends nothing is counted as dropped";
    EXPECT_TRUE(desk.live.isRecording());
    // A press while the source is away is a press like any other.
    desk.workspace.pressButton(QStringLiteral("SHOT"));
    ASSERT_EQ(desk.workspace.matchRegister().events().size(), 1u);
    const TagEventPtr pressed = desk.workspace.matchRegister().events().front();
    const Micros pressedStart = pressed->start;
    QTest::qWait(static_cast<int>(GetParam().afterNoticed.count()));
    desk.camera.comeBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gap.has_value(); }, 20'000))
        << "the source came back into the same recording";
    EXPECT_GE(*gap, std::chrono::seconds(4));
    EXPECT_FALSE(desk.live.isReconnecting());
    // The gap is shown where it lies in the recording: where its pictures ended (what was on
    // its way when the camera went included), and no longer than the source was away.
    const std::vector<VideoGap> shownWhileRecording = desk.workspace.videoSession()->gaps();
    ASSERT_EQ(shownWhileRecording.size(), 1u);
    EXPECT_GE(shownWhileRecording.front().at, recordedAtDrop);
    EXPECT_LE(shownWhileRecording.front().at, recordedAtDrop + 1s);
    EXPECT_GT(shownWhileRecording.front().length, 0s);
    EXPECT_LE(shownWhileRecording.front().length, *gap + 1s);
    // Watching live when the source dropped, the analyst is live again without a key; replaying,
    // with Live.
    if (GetParam().replaying) {
        EXPECT_FALSE(desk.workspace.videoSession()->isPlaying()) << "the replay is left alone";
        desk.workspace.goToEnd();
    }
    VideoSession &video = *desk.workspace.videoSession();
    Micros behind{0};
    // All three conditions are needed. With a gap from 3 s to 8.5 s and the edge at 9 s, a player
    // at 8 s is only 1 s behind and yet still inside the gap. The distance is stored outside the
    // lambda so that a failure can print the last one measured.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            behind = QCoro::waitFor(video.recordedLength()) - video.position();
            return video.isPlaying() && behind < 2s
                   && video.position() > shownWhileRecording.front().end();
        },
        8'000))
        << "playing " << video.isPlaying() << " at " << toSeconds(video.position()) << " s, "
        << toSeconds(behind) << " s behind the edge, the gap ending at "
        << toSeconds(shownWhileRecording.front().end()) << " s";

    const auto stopped = desk.stop();
    ASSERT_TRUE(stopped && stopped->ok()) << stopped->error()(Language::en).toStdString();
    // Read after the stop, so it also counts the time the stop took, and the file may be up to 4 s
    // shorter. The shortest absence is about 5.5 s, so a recording that had left out its gap would
    // still fall below the limit.
    const double wallSeconds = recording.elapsed() / 1000.0;
    // The time the source was away is kept as time: the match time after it still matches.
    EXPECT_GT(playableSeconds(stopped->value()), wallSeconds - 4.0)
        << "the gap stays in the recording";
    ASSERT_EQ(desk.workspace.matchRegister().events().size(), 1u) << "no tag is lost";
    EXPECT_EQ(desk.workspace.matchRegister().events().front()->start, pressedStart);
    EXPECT_EQ(desk.workspace.videoPath(), stopped->value());
    EXPECT_EQ(desk.workspace.videoSession()->gaps(), shownWhileRecording) << "in the MP4 too";
}

INSTANTIATE_TEST_SUITE_P(LiveRecording,
                         ASourceThatDrops,
                         testing::Values(Away{"ForFiveSeconds", 2500ms},
                                         Away{"ForLongerThanThePlayerWaits", 5000ms},
                                         Away{"WhileTheAnalystReplays", 5000ms, true}),
                         [](const testing::TestParamInfo<Away> &info) {
                             // These become part of the test names, where googletest accepts only
                             // letters, digits and underscores and wants no duplicates. A new row
                             // needs a name without spaces.
                             return std::string(info.param.name);
                         });

TEST(LiveRecording, TheDiskIsWatchedAWarningThenACleanStopThatLeavesTheRecordingPlaying)
{
    RecordingDesk desk;
    // Bytes free, as the probe will report them. The lambda holds this variable by reference, so
    // assigning to it later changes what the recording sees, without filling a real disk. The LL
    // suffix keeps the product in 64 bits, as 100 GB does not fit in an int.
    qint64 free = 100LL * 1024 * 1024 * 1024;
    desk.live.setFreeSpaceProbe([&free](const QString &) { return free; });
    QSignalSpy low(&desk.live, &LiveRecording::lowSpace);
    QSignalSpy stoppedForSpace(&desk.live, &LiveRecording::stoppedForSpace);
    ASSERT_NO_FATAL_FAILURE(desk.start());
    QTest::qWait(1500);
    EXPECT_EQ(low.count(), 0);

    free = 4LL * 1024 * 1024 * 1024;
    ASSERT_TRUE(QTest::qWaitFor([&] { return low.count() == 1; }, 5000)) << "under 5 GB, warned";
    EXPECT_TRUE(desk.live.isRecording());
    QTest::qWait(1500);
    // Space stayed low for another 1.5 s, so a warning repeated at each look at the disk would be
    // counted here.
    EXPECT_EQ(low.count(), 1) << "once";

    free = 300LL * 1024 * 1024;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.live.isRecording(); }, 15'000))
        << "stopped before the disk is full";
    EXPECT_EQ(stoppedForSpace.count(), 1);
    // growingFile still names the recording after this stop. Unlike a stop the analyst asks for,
    // this one puts no MP4 in its place, so the workspace's video is the same path.
    const QString recorded = desk.live.growingFile();
    EXPECT_EQ(desk.workspace.videoPath(), recorded) << "the recording stays the video";
    EXPECT_GT(playableSeconds(recorded), 2.0) << "closed cleanly, it plays";
}

TEST(LiveRecording, AKillOfKavrinLeavesAPlayableRecordingLinkedToItsMatchForTheNextStart)
{
    TempAppFolder folder;
    // The camera lives in the test's own process and the recorder in a helper program, so the kill
    // takes the recorder while the camera goes on streaming.
    LoopbackCamera camera;
    QProcess kavrin;
    kavrin.setProgram(QStringLiteral(RECORDING_KILL_HELPER));
    kavrin.setArguments({camera.address()});
    kavrin.start();
    ASSERT_TRUE(kavrin.waitForStarted(10'000));
    QString recording;
    int presses = 0;
    QElapsedTimer waited;
    waited.start();
    // Waits for both the recording's path and four presses, in whatever order they are printed,
    // for at most 30 s. canReadLine lets only whole lines through; a line that has half arrived
    // stays buffered for a later pass.
    while (waited.elapsed() < 30'000 && (recording.isEmpty() || presses < 4)) {
        kavrin.waitForReadyRead(200);
        while (kavrin.canReadLine()) {
            const QString line = QString::fromLocal8Bit(kavrin.readLine()).trimmed();
            // The word and its space are 10 characters, so "recording /tmp/a.mkv" leaves
            // "/tmp/a.mkv".
            if (line.startsWith(QStringLiteral("recording ")))
                recording = line.mid(10);
            else if (line.startsWith(QStringLiteral("press ")))
                ++presses;
            else if (line.startsWith(QStringLiteral("failed ")))
                ADD_FAILURE() << line.toStdString();
        }
    }
    ASSERT_FALSE(recording.isEmpty());
    ASSERT_GE(presses, 4);
    // Past the autosave of the last press, then the crash.
    QTest::qWait(600);
    kavrin.kill();
    ASSERT_TRUE(kavrin.waitForFinished(10'000));
    // Its recorder went with it: the file no longer grows.
    const qint64 sizeAtKill = QFileInfo(recording).size();
    QTest::qWait(1500);
    // A new QFileInfo is made for each reading because the class caches what it has read; one
    // object used twice could report the old size again.
    EXPECT_EQ(QFileInfo(recording).size(), sizeAtKill) << "nothing writes it after the crash";
    EXPECT_GT(playableSeconds(recording), 1.0) << "what was recorded plays";

    // The next start.
    AppContext context{folder.folder()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    QCoro::waitFor(workspace.reopenLastMatch());
    EXPECT_EQ(workspace.videoPath(), recording) << "the match is linked to its recording";
    EXPECT_TRUE(LiveRecording::isLeftOver(workspace.videoPath())) << "known as unfinished";
    // At least four rather than exactly four: the helper may have pressed again between the last
    // line read and the kill.
    EXPECT_GE(workspace.matchRegister().events().size(), 4u);
    const Micros kickOff = workspace.syncOffset();

    LiveRecording live(workspace, locateFfmpeg());
    std::optional<Result<QString, LiveRecording::Reason>> finished;
    auto finishing = finishLeftOverInto(&live, recording, &finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.has_value(); }, 30'000));
    ASSERT_TRUE(finished->ok()) << finished->error()(Language::en).toStdString();
    // Here the left-over recording is itself the open video, so finishing it does replace it: the
    // workspace moves to the MP4, the growing file is deleted and the kick-off holds.
    EXPECT_EQ(workspace.videoPath(), finished->value());
    EXPECT_FALSE(LiveRecording::isLeftOver(workspace.videoPath()));
    EXPECT_FALSE(QFileInfo::exists(recording));
    EXPECT_EQ(workspace.syncOffset(), kickOff);
    workspace.close();
}

// One way of cutting a clip out of the recording under way; the clip's file, empty when none.
using ClipCut = QCoro::Task<QString> (*)(RecordingDesk *desk, Micros start, Micros end);

// Cuts one clip through the exporter, from the file still being written. Anything but a single
// successful result gives an empty string, so the caller has one failure value to check for both
// ways of cutting.
QCoro::Task<QString> exportedClip(RecordingDesk *desk, Micros start, Micros end)
{
    ExportItem clip;
    clip.number = 1;
    clip.fileStart = start;
    clip.fileEnd = end;
    ClipExportRun run;
    run.cutter = FfmpegCutter(locateFfmpeg());
    run.videoPath = desk->live.growingFile();
    run.items = {clip};
    run.folder = desk->folder.filePath(QStringLiteral("export"));
    // Called later, while the export waits, when the session may already have been replaced. The
    // QPointer turns null if the session is destroyed, where a plain pointer would dangle.
    run.recordedUpTo = [session = QPointer<VideoSession>(desk->workspace.videoSession())] {
        return VideoSession::recordedLengthOf(session);
    };
    const ClipExportOutcome outcome = co_await runClipExport(std::move(run));
    if (outcome.results.size() != 1 || !outcome.results.front().ok)
        co_return QString();
    co_return outcome.results.front().outputPath;
}

// The same cut through the reel maker. The maker, the clip list and the paths are locals of the
// coroutine, so they live in its frame and stay valid until the awaited make is done.
QCoro::Task<QString> reelOfTheClip(RecordingDesk *desk, Micros start, Micros end)
{
    ReelMaker maker(locateFfmpeg());
    maker.waitForRecording([session = QPointer<VideoSession>(desk->workspace.videoSession())] {
        return VideoSession::recordedLengthOf(session);
    });
    ReelClip clip;
    clip.start = start;
    clip.end = end;
    clip.title = QStringLiteral("Shot");
    const QString video = desk->live.growingFile();
    const std::vector<ReelClip> clips{clip};
    const QString output = desk->folder.filePath(QStringLiteral("reel.mp4"));
    const ReelResult reel = co_await maker.make(video, clips, output, Micros{0});
    co_return reel.end == ReelResult::End::made ? reel.output : QString();
}

// Keeps two states apart: an empty optional means the cut is still under way, an empty string
// inside it means the cut ended without a clip.
QCoro::Task<void>
cutInto(ClipCut cut, RecordingDesk *desk, Micros start, Micros end, std::optional<QString> *out)
{
    *out = co_await cut(desk, start, end);
}

TEST(LiveRecording, AnExportAndAReelWaitForTheirClipsEndToBeRecorded)
{
    RecordingDesk desk;
    ASSERT_NO_FATAL_FAILURE(desk.start());
    QTest::qWait(2000);
    const struct
    {
        const char *name;
        ClipCut cut;
    } cuts[] = {{"export", exportedClip}, {"reel", reelOfTheClip}};
    for (const auto &row : cuts) {
        SCOPED_TRACE(row.name);
        // A clip just tagged: its end lies seconds past what is written.
        const Micros written = QCoro::waitFor(desk.workspace.videoSession()->recordedLength());
        std::optional<QString> output;
        // If 5 s are written, the clip runs from 4 s to 8 s: 4 s long, with its last 3 s not yet
        // recorded. Cut at once, it would hold only about 1 s, far outside the quarter second
        // allowed below. The written length is measured anew for each row, because the recording
        // grows while the first cut runs.
        auto cutting = cutInto(row.cut, &desk, written - 1s, written + 3s, &output);
        ASSERT_TRUE(QTest::qWaitFor([&] { return output.has_value(); }, 30'000));
        ASSERT_FALSE(output->isEmpty());
        EXPECT_NEAR(pictureSeconds(*output), 4.0, 0.25)
            << "the whole clip, not what was written when the cut began";
    }
}

} // namespace
