// The scrubber under the video: a click on its track seeks there, and the pointer shows the time.
#include "core/TimeText.h"
#include "support/PageFixture.h"
#include "workspace/ui/transport/SeekSlider.h"

#include <QCoroTask>
#include <QDir>
#include <QTest>
#include <QToolTip>

namespace {

class Scrubber : public PageFixture
{};

TEST_F(Scrubber, AClickOnTheTrackSeeksThereAndThePointerShowsTheTime)
{
    QCoro::waitFor(workspace->loadVideo(
        QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"))));
    ASSERT_TRUE(workspace->hasVideo());
    auto *scrubber = find<SeekSlider>("scrubber");
    ASSERT_NE(scrubber, nullptr);
    ASSERT_TRUE(scrubber->isVisible());
    // The bar lays out again once the video's length is shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPoint threeQuarters(scrubber->width() * 3 / 4, scrubber->height() / 2);
    const int wantedMs = scrubber->valueAt(threeQuarters.x());
    ASSERT_GT(wantedMs, 20'000) << "three quarters into a 30 s video";

    QTest::mouseMove(scrubber, threeQuarters);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), shortTimeText(fromMs(wantedMs))) << "match time: no kick-off yet";

    QTest::mouseClick(scrubber, Qt::LeftButton, {}, threeQuarters);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::abs(workspace->videoSession()->position().count() / 1000 - wantedMs) < 100;
        },
        5000))
        << "at " << workspace->videoSession()->position().count() / 1000 << " ms, not " << wantedMs;
    workspace->close();
}

} // namespace
