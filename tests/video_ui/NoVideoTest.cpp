// A tagging page whose match has no open file shows no picture, no seek bar and no kick-off: after
// a first open that failed, and after the window let go of a video (as a switch to another match
// does). The player's last picture belongs to a video no longer open.
#include "support/PageFixture.h"
#include "video/ui/VideoView.h"

#include <QCoroTask>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

class NoVideo : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        workspace->toggleClock();
        workspace->pressButton("SHOT");
        workspace->toggleClock();
        workspace->setPrompts({.confirmKickOff = [this](Micros, int) {
            ++kickOffQuestions;
            return true;
        }});
    }
    // What the analyst sees of the video: the picture, the seek bar, the kick-off, Open video.
    void expectVideoShown(bool shown, const char *when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(find<QWidget>("kick-off")->isVisible(), shown);
        EXPECT_EQ(find<QWidget>("scrubber")->isVisible(), shown);
        EXPECT_EQ(find<QWidget>("clock-open-video")->isVisible(), !shown);
        if (VideoView *view = page->findChild<VideoView *>()) {
            EXPECT_EQ(view->isPictureShown(), shown);
        }
        const int asked = kickOffQuestions;
        QCoro::waitFor(workspace->markKickOff());
        EXPECT_EQ(kickOffQuestions, asked + (shown ? 1 : 0))
            << "the kick-off asks only with a video";
    }
    int kickOffQuestions = 0;
};

TEST_F(NoVideo, NoPictureSeekBarOrKickOffWithoutAnOpenFile)
{
    QCoro::waitFor(workspace->loadVideo(fixture("not-a-video.mp4")));
    ASSERT_NE(page->findChild<VideoView *>(), nullptr) << "the player was made for the open";
    expectVideoShown(false, "a first open that failed");

    QCoro::waitFor(workspace->loadVideo(fixture("match25.mp4")));
    ASSERT_TRUE(workspace->hasVideo());
    expectVideoShown(true, "a video open");

    // What a switch to a match without a video does to the window.
    workspace->suspendSaving();
    QCoro::waitFor(workspace->reopenAfterSwitch());
    ASSERT_FALSE(workspace->hasVideo());
    expectVideoShown(false, "after the video was let go of");
    EXPECT_EQ(workspace->syncOffset(), Micros{0});
}

} // namespace
