// Technical test 2 with two real players on fixture videos: offsets, the master clock's
// corrections and the match buttons.
#include "techtest/ui/TwoCameraTestPage.h"
#include "app/AppContext.h"
#include "support/TempAppFolder.h"
#include "techtest/ui/TestBlocks.h"

#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test starts with the page on screen and the same video open in both cameras, so any
// difference between A and B comes from the offsets a test types in.
class TwoCameraTestPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tests compare log lines and labels word for word, so the language is fixed before
        // the page is built.
        context.settings().chooseLocale(Language::en);
        page = std::make_unique<TwoCameraTestPage>(context.settings());
        page->resize(1400, 900);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        for (int camera : {0, 1})
            QCoro::waitFor(
                page->openFile(camera, QStringLiteral(KAVRIN_FIXTURE_VIDEOS "/match25.mp4")));
    }
    void setOffset(int camera, const QString &text)
    {
        auto *field = page->findChild<QLineEdit *>(QStringLiteral("camera-%1-offset").arg(camera));
        // Selecting everything first makes the typed digits replace the old offset instead of
        // being added to it.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    QStringList log() const { return page->findChild<TestLog *>()->lines(); }

    TempAppFolder folder;
    AppContext context{folder.folder()};
    // Declared after the context whose settings it uses, so it is destroyed before them.
    std::unique_ptr<TwoCameraTestPage> page;
};

TEST_F(TwoCameraTestPageTest, TheMasterClockPullsCameraBToItsOffset)
{
    EXPECT_TRUE(log().contains("Camera A (master): opened " KAVRIN_FIXTURE_VIDEOS "/match25.mp4"));
    EXPECT_EQ(page->findChild<VerdictBox *>()->markText(), "NOT RUN");
    setOffset(1, "2000");

    QTest::mouseClick(page->findChild<QPushButton *>("play-both"), Qt::LeftButton);
    EXPECT_TRUE(page->isLocked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->corrections() >= 1; }, 5000));
    // File time is match time plus offset. With an offset of 2000 ms, B at file time 0 stands at
    // match time -2 s while A stands at 0. The bound of 1900 leaves 100 ms for the players' start.
    EXPECT_GE(page->peakDrift(), 1900) << "both started at file time 0, 2 s apart in match time";
    // B jumped to its file time of A's match time; the drift settles within the tolerance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(page->liveDrift()) <= 80; }, 5000));
    // The verdict goes by the peak, about 2000 ms, and not by the live drift, which is within 80
    // ms by now.
    EXPECT_TRUE(page->findChild<VerdictBox *>()->markText().endsWith("FAIL"))
        << "the peak of this locked period stays";

    QTest::mouseClick(page->findChild<QPushButton *>("pause-both"), Qt::LeftButton);
    EXPECT_FALSE(page->isLocked());
    const int corrections = page->corrections();
    QTest::qWait(600);
    EXPECT_EQ(page->corrections(), corrections) << "no ticks while idle";
}

TEST_F(TwoCameraTestPageTest, MatchButtonsSeekEachCameraToItsOwnFileTime)
{
    setOffset(1, "-1000");
    QTest::mouseClick(page->findChild<QPushButton *>("match-5"), Qt::LeftButton);
    // A has no offset and goes to 5:00; B goes to 5:00 - 1 s = 4:59.
    EXPECT_EQ(log().last(), "seek to match 05:00.000  ->  A 05:00.000 / B 04:59.000");
    setOffset(0, "3000");
    QTest::mouseClick(page->findChild<QPushButton *>("match-0"), Qt::LeftButton);
    // A goes to 0 + 3 s. B would land at -1 s, before its file begins, and is held at 0.
    EXPECT_EQ(log().last(), "seek to match 00:00.000  ->  A 00:03.000 / B 00:00.000");
    // The log line tells what was asked for; the label follows the player, which finishes the seek
    // later, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return page->findChild<QLabel *>("camera-0-times")->text()
                   == "file 00:03.000   match 00:00.000";
        },
        5000))
        << page->findChild<QLabel *>("camera-0-times")->text().toStdString();
}

} // namespace
