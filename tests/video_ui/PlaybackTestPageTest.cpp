// Technical test 1 with a real player on a fixture video: opening, the shuttle keys, frame steps
// and the 20-seek benchmark, as the page shows them.
#include "techtest/ui/PlaybackTestPage.h"
#include "app/AppContext.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "techtest/ui/TestBlocks.h"

#include <QCoroTask>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the page as a user would and judges it by what it shows: the log lines, the metric tiles,
// the verdict and the state of its buttons. Each test gets a fresh folder, context and page, waits
// for a fixture video to open, and only then clicks or presses keys. Widgets are looked up by
// object name or by type, so those names and the English texts are part of what the tests hold the
// page to.
class PlaybackTestPageTest : public testing::Test
{
protected:
    // The language is set before the page is built, because the tests compare its texts with
    // English ones. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        context.settings().chooseLocale(Language::en);
        page = std::make_unique<PlaybackTestPage>(context.settings());
        page->resize(1200, 860);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }

    QString fixture(const char *name) const
    {
        return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
    }
    // Yields null when no descendant of the page has both this object name and this type.
    template<class W = QWidget>
    W *child(const char *name) const
    {
        return page->findChild<W *>(QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order: the page goes before the context whose settings it
    // was given, and the context before its folder.
    TempAppFolder folder;
    AppContext context{folder.folder()};
    std::unique_ptr<PlaybackTestPage> page;
};

TEST_F(PlaybackTestPageTest, OpeningThenTheBenchmarkMeasuresTwentyExactSeeks)
{
    EXPECT_FALSE(child<QPushButton>("run-benchmark")->isEnabled()) << "no file yet";
    QCoro::waitFor(page->openFile(fixture("match2997.mp4")));
    auto *log = page->findChild<TestLog *>();
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->lines().contains("Opened " + fixture("match2997.mp4")));
    EXPECT_TRUE(log->lines().contains("set hr-seek=yes  OK"))
        << log->lines().join('\n').toStdString();
    EXPECT_EQ(child<MetricTile>("tile-hr-seek")->valueText(), "on");
    ASSERT_TRUE(QTest::qWaitFor([&] { return child<QPushButton>("run-benchmark")->isEnabled(); }));

    QTest::mouseClick(child<QPushButton>("run-benchmark"), Qt::LeftButton);
    // Read straight after the click, with no wait: the page has to enter its running state while
    // handling the click itself.
    EXPECT_TRUE(page->isRunning());
    EXPECT_EQ(child<QPushButton>("run-benchmark")->text(), "Running...");
    EXPECT_FALSE(child<QPushButton>("run-benchmark")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isRunning(); }, 60'000));

    EXPECT_EQ(page->samples().size(), 20u);
    // The header must appear exactly once. Its length is fixed to 30 seconds, while the
    // milliseconds may be any three digits.
    EXPECT_EQ(log->lines()
                  .filter(QRegularExpression("^--- benchmark: 20 random seeks across "
                                             "00:30\\.\\d{3} ---$"))
                  .size(),
              1);
    EXPECT_EQ(log->lines().last(), "--- done: 20/20 seeks completed ---");
    // Exact seeks land within two frames; whether they are fast enough depends on the machine
    // drawing the picture (software OpenGL here), so only the landing is judged.
    auto *verdict = page->findChild<VerdictBox *>();
    EXPECT_NE(verdict->markText(), "NOT RUN");
    EXPECT_FALSE(verdict->messageText().startsWith("Median landing error"))
        << verdict->messageText().toStdString();
    EXPECT_LE(child<MetricTile>("tile-landing")->valueText().toInt(), 2 * 33);
    EXPECT_NE(child<MetricTile>("tile-p95")->valueText(), "--");
    EXPECT_EQ(child<QPushButton>("run-benchmark")->text(), "Run benchmark");
}

TEST_F(PlaybackTestPageTest, ShuttleKeysAndFrameSteps)
{
    QCoro::waitFor(page->openFile(fixture("match25.mp4")));
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    // The analyst looked for another file and thought better of it: the keys still drive the
    // video, not the buttons.
    whenShown(QStringLiteral("open-video-dialog"),
              [](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    QTest::mouseClick(child("browse"), Qt::LeftButton);
    // Focus is looked up again for each key. The assertion inside ends only this lambda, not the
    // test.
    const auto press = [](Qt::Key key) {
        QWidget *holder = QApplication::focusWidget();
        ASSERT_NE(holder, nullptr);
        QTest::keyClick(holder, key);
    };
    // Each L doubles the rate from 1, and the fourth press shows that it stays at 8.
    for (const double expected : {2.0, 4.0, 8.0, 8.0}) {
        press(Qt::Key_L);
        EXPECT_EQ(page->rate(), expected);
    }
    press(Qt::Key_K);
    EXPECT_EQ(page->rate(), 1.0);
    press(Qt::Key_J);
    EXPECT_EQ(page->rate(), -2.0);
    // From -2, L returns to normal speed rather than going on to 2.
    press(Qt::Key_L);
    EXPECT_EQ(page->rate(), 1.0) << "J then L";
    press(Qt::Key_K);

    press(Qt::Key_Right);
    auto *log = page->findChild<TestLog *>();
    // Waits for the prefix only, so that a step made by another route fails below with its full
    // text instead of timing out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->lines().last().startsWith("frame +1 via "); }))
        << log->lines().join('\n').toStdString();
    EXPECT_EQ(log->lines().last(), "frame +1 via mpv frame-step");
}

} // namespace
