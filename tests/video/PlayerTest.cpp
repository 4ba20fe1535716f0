/*
 * Drives the real player and its bridge on short fixture videos, with no picture output. Each test
 * gets a fresh player that is tuned before any file is opened, so the bridge's log begins with the
 * tuning lines and grows with each later read or command. Tasks are waited for in place, while
 * changes the player reports by signal are awaited with spies and a time limit. Positions are
 * compared to within 1 ms, far less than one frame.
 */
#include "video/MpvBridge.h"
#include "video/MpvPlayer.h"

#include <QCoroTask>
#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Decoded as UTF-8 because one of the fixture names has accented letters.
QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

// The product is worked out as an int, so the value has to stay below about 2,147,000 ms, some 35
// minutes.
Micros ms(int value)
{
    return Micros{value * 1000};
}

// A headless player (no picture) on a fixture video, tuned as the workspace tunes it.
class Player25 : public testing::Test
{
protected:
    // The player is moved out only after the check that it was created, and the bridge is built on
    // it next. An assertion that fails here keeps the test body from running.
    void SetUp() override
    {
        auto created = MpvPlayer::create(MpvPlayer::Output::none);
        ASSERT_TRUE(created) << created.error().toStdString();
        player = std::move(created).value();
        bridge = std::make_unique<MpvBridge>(*player);
        ASSERT_TRUE(QCoro::waitFor(bridge->tune()));
    }

    void open(const char *name)
    {
        const auto opened = QCoro::waitFor(player->open(fixture(name)));
        ASSERT_TRUE(opened) << opened.error().toStdString();
    }

    // Waits for the position to settle after a step that sends no restart event.
    Micros positionAfterStep(Micros before)
    {
        // The position is read again on every turn, so a signal that came early costs one wait of
        // 100 ms and no more. After about 5 seconds without a change the old position is returned,
        // and the caller's comparison fails.
        QSignalSpy moved(player.get(), &Player::positionChanged);
        for (int i = 0; i < 50 && player->position() == before; ++i)
            moved.wait(100);
        return player->position();
    }

    // The bridge is built on the player, so it is declared after it and destroyed before it.
    std::unique_ptr<MpvPlayer> player;
    std::unique_ptr<MpvBridge> bridge;
};

// The first four lines come from the tuning in the set-up and the last from readFps, so the rate
// has to be read before the log is compared.
TEST_F(Player25, AFirstOpenLogsTheFourOptionsAndTheFrameRate)
{
    open("match25.mp4");
    EXPECT_EQ(QCoro::waitFor(bridge->readFps()), 25.0);
    EXPECT_EQ(bridge->bridgeLog(),
              QStringList({"set hr-seek=yes  OK",
                           "set hr-seek-framedrop=no  OK",
                           "set cache=yes  OK",
                           "set demuxer-max-back-bytes=64MiB  OK",
                           "fps from container-fps = 25.0"}));
    EXPECT_FALSE(player->isPlaying()) << "a file opens paused";
    // The length may become known only after the open has finished. The wait is skipped when it is
    // already there, since no further signal need come.
    QSignalSpy duration(player.get(), &Player::durationChanged);
    if (player->duration() == Micros{0})
        duration.wait(2000);
    EXPECT_NEAR(player->duration().count() / 1e6, 30.0, 0.1);
}

TEST_F(Player25, ReadsAnNtscFrameRate)
{
    open("match2997.mp4");
    const auto fps = QCoro::waitFor(bridge->readFps());
    ASSERT_TRUE(fps);
    // The NTSC rate is 30000/1001, about 29.97003, which lies within the tolerance; 30 would not.
    EXPECT_NEAR(*fps, 29.97, 0.001);
    EXPECT_TRUE(bridge->bridgeLog().last().startsWith("fps from container-fps = 29.97"))
        << bridge->bridgeLog().last().toStdString();
}

// At 25 fps a frame lasts 40 ms. The target 10,010 ms falls between the frames at 10,000 and
// 10,040, and the later one is shown.
TEST_F(Player25, ExactSeeksLandOnTheFrameAtOrAfterTheTarget)
{
    open("match25.mp4");
    const std::pair<Micros, Micros> cases[] = {
        {ms(10'010), ms(10'040)}, // between frames: the next one
        {ms(10'040), ms(10'040)}, // on a frame
        {ms(1'999), ms(2'000)},   // just before a keyframe (GOP 50 at 25 fps)
        {ms(23'480), ms(23'480)}, // far from any keyframe
        {Micros{0}, Micros{0}},
    };
    for (const auto &[target, shown] : cases) {
        const auto landed = QCoro::waitFor(player->seek(target));
        ASSERT_TRUE(landed) << landed.error().toStdString();
        EXPECT_NEAR(landed.value().count(), shown.count(), 1000) << target.count();
        // The landing the seek returns and the position the player reports have to agree, as
        // callers may use either.
        EXPECT_NEAR(player->position().count(), landed.value().count(), 1000);
    }
}

TEST_F(Player25, StepsSingleFramesBothWays)
{
    open("match25.mp4");
    ASSERT_TRUE(QCoro::waitFor(player->seek(ms(12'000))));
    // The returned text names the mpv command that was used, not where it landed, so the position
    // is checked separately. One frame on from 12,000 ms is 12,040, and one back is 12,000 again.
    EXPECT_EQ(QCoro::waitFor(bridge->frameStep(true, 25.0)), "mpv frame-step");
    EXPECT_NEAR(positionAfterStep(ms(12'000)).count(), ms(12'040).count(), 1000);
    EXPECT_EQ(QCoro::waitFor(bridge->frameStep(false, 25.0)), "mpv frame-back-step");
    EXPECT_NEAR(positionAfterStep(ms(12'040)).count(), ms(12'000).count(), 1000);
}

TEST_F(Player25, PlaysAndPauses)
{
    open("match25.mp4");
    QSignalSpy playing(player.get(), &Player::playingChanged);
    player->play();
    ASSERT_TRUE(playing.wait(3000));
    EXPECT_TRUE(player->isPlaying());
    // The playing state alone does not show that the video advances, so a change of position is
    // awaited as well.
    QSignalSpy moved(player.get(), &Player::positionChanged);
    EXPECT_TRUE(moved.wait(3000));
    player->togglePlayPause();
    ASSERT_TRUE(playing.wait(3000));
    EXPECT_FALSE(player->isPlaying());
}

// The bad files follow one another on the same player, and a good one is opened last, so a failure
// that left something behind would show there.
TEST_F(Player25, BadFilesFailWithTheEnginesReasonAndThePlayerStaysUsable)
{
    for (const char *name : {"not-a-video.mp4", "empty.mp4", "truncated.mp4", "missing.mp4"}) {
        const auto opened = QCoro::waitFor(player->open(fixture(name)));
        ASSERT_FALSE(opened) << name;
        EXPECT_FALSE(opened.error().isEmpty()) << name;
    }
    open("match with spaces ñ é.mp4");
    EXPECT_TRUE(QCoro::waitFor(player->seek(ms(5'000))));
}

TEST_F(Player25, AudioOnlyOpensButHasNoFrameRate)
{
    open("audio-only.m4a");
    EXPECT_EQ(QCoro::waitFor(bridge->readFps()), std::nullopt);
    EXPECT_EQ(bridge->bridgeLog().last(), "fps: could not read from libmpv");
    // A video opened after the audio file gives its rate again, so the missing rate belongs to the
    // file and not to the player.
    open("silent25.mp4");
    EXPECT_EQ(QCoro::waitFor(bridge->readFps()), 25.0);
}

TEST_F(Player25, FailedOptionsAndCommandsAreLoggedNotThrown)
{
    EXPECT_FALSE(QCoro::waitFor(bridge->setProperty("no-such-option", "1")));
    EXPECT_EQ(QCoro::waitFor(bridge->getProperty("no-such-property")), std::nullopt);
    EXPECT_FALSE(QCoro::waitFor(bridge->command({"no-such-command"})));
    // The tuning lines come first in the log, so the three failures are counted back from its end.
    const QStringList log = bridge->bridgeLog();
    ASSERT_GE(log.size(), 3);
    EXPECT_TRUE(log[log.size() - 3].startsWith("set no-such-option=1  FAILED: "))
        << log[log.size() - 3].toStdString();
    EXPECT_TRUE(log[log.size() - 2].startsWith("get no-such-property FAILED: "));
    EXPECT_TRUE(log[log.size() - 1].startsWith("command no-such-command FAILED: "));
}

} // namespace
