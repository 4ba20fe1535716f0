// Recording while tagging, end to end with real components: a camera streaming over loopback is
// recorded, the recording is the match's video while it grows, presses land on it, and Stop
// leaves an MP4 in its place with the kick-off and every clip where they were.
#include "capture/LiveRecording.h"
#include "app/AppContext.h"
#include "capture/LoopbackCamera.h"
#include "support/TempAppFolder.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QTest>

namespace {

using namespace std::chrono_literals;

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

TEST(LiveRecording, TheRecordingIsTheVideoWhileItGrowsAndItsMp4TakesItsPlaceAtStop)
{
    TempAppFolder folder;
    AppContext context{folder.folder()};
    Workspace workspace{MatchStore(context.matchFilePath())};
    QCoro::waitFor(workspace.reopenLastMatch());
    LoopbackCamera camera;
    LiveRecording live(workspace, locateFfmpeg());
    const QString recordings = folder.folder().path() + QStringLiteral("/recordings");

    std::optional<Result<bool, LiveRecording::Reason>> started;
    auto starting = startInto(&live, *captureAddress(camera.address()), recordings, &started);
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.has_value(); }, 20'000));
    ASSERT_TRUE(started->ok()) << started->error()(Language::en).toStdString();
    ASSERT_TRUE(live.isRecording());
    EXPECT_EQ(workspace.videoPath(), live.growingFile()) << "the recording is the match's video";
    EXPECT_TRUE(workspace.videoSession()->isGrowing());

    std::optional<Result<bool, LiveRecording::Reason>> second;
    auto again = startInto(&live, *captureAddress(camera.address()), recordings, &second);
    ASSERT_TRUE(second.has_value() && !second->ok()) << "one source at a time";

    // Kick-off on the first frame, then play along with the recording and tag.
    QCoro::waitFor(workspace.markKickOff());
    const Micros kickOff = workspace.syncOffset();
    workspace.toggleClock();
    QTest::qWait(2500);
    workspace.pressButton(QStringLiteral("SHOT"));
    ASSERT_EQ(workspace.matchRegister().events().size(), 1u);
    const TagEventPtr clip = workspace.matchRegister().events().front();
    const Micros start = clip->start;
    const Micros end = clip->end;
    EXPECT_GT(workspace.videoSession()->position(), 1s) << "the video played on as it grew";
    const QString growing = live.growingFile();

    // Back to the start of the recording, a moment, then Live: the picture goes past anything
    // played so far, to where the recording has come, and plays on.
    QCoro::waitFor(workspace.pauseVideo());
    const Micros playedTo = workspace.videoSession()->position();
    QCoro::waitFor(workspace.seekToMatchTime(Micros{0}));
    QTest::qWait(1500);
    workspace.goToEnd();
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

} // namespace
