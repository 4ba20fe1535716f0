// Instant review on a real file: frames shown a moment ago come back from the view's kept pictures,
// each the very frame libmpv decodes at that time, and the player follows to it, so that a tag
// pressed after the steps lands on the frame on screen. A new file, a failed open and a resize
// forget every kept picture.
#include "support/PageFixture.h"
#include "video/VideoSession.h"
#include "video/ui/PictureRenderer.h"
#include "video/ui/VideoView.h"

#include <QCoroTask>
#include <QDir>
#include <QTest>

#include <cmath>

namespace {

using namespace std::chrono_literals;

QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

// How far apart two pictures of the same size are: the largest difference of any channel.
int largestDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    if (left.size() != right.size())
        return 255;
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            largest = std::max({largest,
                                std::abs(qRed(l[x]) - qRed(r[x])),
                                std::abs(qGreen(l[x]) - qGreen(r[x])),
                                std::abs(qBlue(l[x]) - qBlue(r[x]))});
    }
    return largest;
}

class KeptFrames : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        QCoro::waitFor(workspace->loadVideo(fixture("match25.mp4")));
        ASSERT_TRUE(workspace->hasVideo());
        QCoro::waitFor(workspace->markKickOff());
        view = page->findChild<VideoView *>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->renderer(), nullptr);
    }
    VideoSession &session() { return *workspace->videoSession(); }
    void playFor(std::chrono::milliseconds time)
    {
        workspace->toggleClock();
        ASSERT_TRUE(QTest::qWaitFor([this] { return session().isPlaying(); }));
        QTest::qWait(static_cast<int>(time.count()));
        QCoro::waitFor(workspace->pauseVideo());
    }
    void waitUntilFollowed()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !session().isFollowing(); }, 10'000));
        QTest::qWait(30); // the player's own frame is drawn
    }
    // Two frames back from a second in: the two frames after the one on screen are kept.
    void stepBackTwice()
    {
        QCoro::waitFor(workspace->seekToMatchTime(1s));
        for (int i = 0; i < 2; ++i)
            QCoro::waitFor(workspace->stepFrames(-1));
        waitUntilFollowed();
    }
    VideoView *view = nullptr;
};

// The analyst goes back over a moment frame by frame, then forward and back again: the first way
// back decodes each frame, the ways over them again show the kept pictures at once.
TEST_F(KeptFrames, StepsOverFramesShownAMomentAgoShowTheDecodersFramesAndATagLandsThere)
{
    playFor(2s);
    waitUntilFollowed();
    const Micros frame = session().frameDuration();
    struct Pass
    {
        int direction;
        int leastKept;
    };
    for (const Pass pass : {Pass{-1, 0}, Pass{+1, 24}, Pass{-1, 24}}) {
        SCOPED_TRACE(testing::Message() << "a pass " << (pass.direction < 0 ? "back" : "on"));
        int fromKept = 0;
        for (int step = 0; step < 25; ++step) {
            SCOPED_TRACE(step);
            const Micros before = session().position();
            QCoro::waitFor(workspace->stepFrames(pass.direction));
            fromKept += session().isFollowing() ? 1 : 0;
            const QImage shown = view->renderer()->picture();
            const Micros shownAt = session().position();
            EXPECT_NEAR(static_cast<double>((shownAt - before).count()),
                        static_cast<double>(pass.direction * frame.count()),
                        frame.count() / 2.0)
                << "one frame";
            waitUntilFollowed();
            EXPECT_EQ(session().player().position(), shownAt) << "the player stands on it";
            EXPECT_LE(largestDifference(shown, view->renderer()->picture()), 8)
                << "the picture is the frame the decoder gives";
        }
        EXPECT_GE(fromKept, pass.leastKept);
    }

    const Micros shownAt = session().position();
    workspace->pressButton(QStringLiteral("SHOT"));
    ASSERT_EQ(eventCount(), 1u);
    EXPECT_EQ(workspace->matchTime(), shownAt - workspace->syncOffset())
        << "the tag takes the time of the frame on screen";
    EXPECT_LE(event(0)->start, workspace->matchTime());
    EXPECT_GE(event(0)->end, workspace->matchTime());
}

TEST_F(KeptFrames, ANewFileAFailedOpenAndAResizeForgetEveryKeptPicture)
{
    const Micros frame = session().frameDuration();
    const auto keptAhead = [this, frame] {
        return view->renderer()->neighbour(session().position(), +1, frame).has_value();
    };
    stepBackTwice();
    ASSERT_TRUE(keptAhead());

    view->resize(view->width() - 40, view->height() - 20);
    QTest::qWait(50);
    EXPECT_FALSE(keptAhead()) << "a resize";

    stepBackTwice();
    ASSERT_TRUE(keptAhead());
    QCoro::waitFor(workspace->loadVideo(fixture("not-a-video.mp4")));
    EXPECT_FALSE(keptAhead()) << "a failed open";

    QCoro::waitFor(workspace->loadVideo(fixture("match25.mp4")));
    stepBackTwice();
    ASSERT_TRUE(keptAhead());
    const Micros old = session().position();
    QCoro::waitFor(workspace->loadVideo(fixture("silent25.mp4")));
    EXPECT_FALSE(view->renderer()->neighbour(old, +1, frame)) << "a new file";
}

} // namespace
