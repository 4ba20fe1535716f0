// Instant review on a real file: frames shown a moment ago come back from the view's kept pictures,
// each the very frame libmpv decodes at that time, and the player follows to it, so that a tag
// pressed after the steps lands on the frame on screen. A new file, a failed open and a resize
// forget every kept picture.
#include "support/PageFixture.h"
#include "video/VideoSession.h"
#include "video/ui/PictureRenderer.h"
#include "video/ui/VideoView.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QTest>
#include <QWindow>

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

// The analyst plays a moment, then goes back over it frame by frame, forward and back again: the
// frames drawn while it played are kept, and so are those stepped onto, each shown at once.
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
    for (const Pass pass : {Pass{-1, 20}, Pass{+1, 24}, Pass{-1, 24}}) {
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

// J after a moment of play goes back over the frames just drawn, and K leaves the player on the
// frame on screen: its picture is the decoder's and a tag lands on it.
TEST_F(KeptFrames, ReverseShuttleGoesBackOverFramesJustPlayedAndStopsOnAnExactFrame)
{
    playFor(2s);
    const Micros stoppedAt = session().position();
    const Micros frame = session().frameDuration();
    workspace->shuttleReverse();
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().position() <= stoppedAt - 10 * frame; }))
        << "J went back";
    EXPECT_LT(workspace->shuttle(), 0);
    workspace->shuttleStop();
    waitUntilFollowed();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !session().isPlaying(); }));
    QTest::qWait(200);
    const Micros shownAt = session().position();
    EXPECT_LT(shownAt, stoppedAt);
    EXPECT_EQ(session().player().position(), shownAt) << "the player stands on the frame shown";
    const QImage shown = view->renderer()->picture();
    QCoro::waitFor(workspace->seekToMatchTime(shownAt - workspace->syncOffset()));
    EXPECT_LE(largestDifference(shown, view->renderer()->picture()), 8)
        << "the picture is the frame the decoder gives there";

    workspace->pressButton(QStringLiteral("SHOT"));
    ASSERT_EQ(eventCount(), 1u);
    EXPECT_LE(event(0)->start, shownAt - workspace->syncOffset());
}

// Ten quick presses of each arrow move exactly ten frames on footage like a match's, where a
// decoded step back takes most of a second: back over frames just played (kept), on over them,
// and back again past what was kept (decoded).
TEST_F(KeptFrames, TenQuickPressesEachWayMoveTenFramesOnFootageLikeAMatch)
{
    QCoro::waitFor(workspace->loadVideo(fixture("heavy1080.mp4")));
    ASSERT_TRUE(workspace->hasVideo());
    QCoro::waitFor(workspace->seekToMatchTime(2s));
    playFor(1s);
    const Micros frame = session().frameDuration();
    // Xvfb has no window manager to make the shown window active, as a desktop does.
    page->window()->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page->window()));
    QTest::mouseClick(view, Qt::LeftButton);
    const auto press = [this](Qt::Key key) {
        for (int i = 0; i < 10; ++i) {
            QWidget *holder = QApplication::focusWidget();
            ASSERT_NE(holder, nullptr) << "no widget holds the keyboard";
            QTest::keyClick(holder, key);
            QTest::qWait(60);
        }
    };
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}) {
        SCOPED_TRACE(key == Qt::Key_Left ? "left" : "right");
        const Micros before = session().position();
        const Micros expected = before + (key == Qt::Key_Left ? -10 : 10) * frame;
        press(key);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !session().isFollowing()
                       && std::abs((session().position() - expected).count()) < frame.count() / 2;
            },
            20'000))
            << "moved " << (session().position() - before).count() / frame.count() << " frames";
        QTest::qWait(300);
        EXPECT_NEAR(static_cast<double>(session().player().position().count()),
                    static_cast<double>(expected.count()),
                    frame.count() / 2.0)
            << "and no more";
    }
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
