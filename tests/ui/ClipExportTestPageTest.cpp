// Technical test 3 with the real ffmpeg on a fixture video, and without one.
#include "techtest/ui/ClipExportTestPage.h"
#include "app/AppContext.h"
#include "support/TempAppFolder.h"
#include "techtest/ui/TestBlocks.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives each test its own app folder, settings and video directory, and drives the page through
// its child widgets, found by object name. The order of the fields matters: context is built from
// folder, so folder must come first and is destroyed after it.
class ClipExportTestPageTest : public testing::Test
{
protected:
    // The tests compare shown texts word for word, so the language is fixed before a page is
    // built.
    void SetUp() override { context.settings().chooseLocale(Language::en); }

    // A page whose ffmpeg question has been answered.
    std::unique_ptr<ClipExportTestPage> makePage(const QString &ffmpeg = QStringLiteral("ffmpeg"))
    {
        auto page = std::make_unique<ClipExportTestPage>(context.settings(), ffmpeg);
        page->resize(1200, 800);
        page->show();
        // The first log line is the sign that the ffmpeg answer is in. Returning sooner would let
        // a test read ffmpegVersion() before it is known.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !page->findChild<TestLog *>()->lines().isEmpty(); }));
        return page;
    }
    QString videoCopy()
    {
        // Cuts are written to a folder beside the source video, so working on a copy keeps them
        // out of the fixtures and lets them go with the temporary directory.
        const QString copy = dir.filePath("match.mp4");
        QFile::copy(QStringLiteral(KAVRIN_FIXTURE_VIDEOS "/match25.mp4"), copy);
        return copy;
    }
    static void type(ClipExportTestPage &page, const char *field, const QString &text)
    {
        auto *edit = page.findChild<QLineEdit *>(QString::fromLatin1(field));
        // The selection makes the first key replace the old text instead of adding to it. Keys
        // arrive one by one, so the page sees "2" before "23".
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    TempAppFolder folder;
    AppContext context{folder.folder()};
    QTemporaryDir dir;
};

TEST_F(ClipExportTestPageTest, AnExactCutIsMeasuredAndJudged)
{
    auto page = makePage();
    // The rest needs a working ffmpeg, so the test stops here without one.
    ASSERT_TRUE(page->ffmpegVersion());
    EXPECT_TRUE(page->findChild<QLabel *>("ffmpeg-line")->text().startsWith("ffmpeg version"));
    EXPECT_FALSE(page->findChild<QPushButton *>("export-exact")->isEnabled()) << "no file yet";

    page->setFile(videoCopy());
    EXPECT_TRUE(page->findChild<TestLog *>()->lines().last().startsWith(
        "Source: " + dir.filePath("match.mp4") + "  ("));
    type(*page, "cut-start", "2");
    type(*page, "cut-length", "4");
    type(*page, "cut-crf", "abc"); // does not read: CRF stays 21
    type(*page, "cut-crf", "23");

    QTest::mouseClick(page->findChild<QPushButton *>("export-copy"), Qt::LeftButton);
    // Waits for a result as well as for idleness, since an idle page alone does not show that the
    // export took place.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !page->isBusy() && !page->results().empty(); }, 30000));
    EXPECT_EQ(page->findChild<VerdictBox *>()->markText(), "NOT RUN") << "a stream copy alone";

    QTest::mouseClick(page->findChild<QPushButton *>("export-exact"), Qt::LeftButton);
    // Read straight after the click, with no waiting, so the button must change its text while the
    // click is being handled.
    EXPECT_EQ(page->findChild<QPushButton *>("export-exact")->text(), "Encoding...");
    // The stream copy's result is kept, so the encode brings the count to 2. Encoding gets twice
    // the time allowed for the copy.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !page->isBusy() && page->results().size() == 2; }, 60000));
    // The name carries the settings used: CRF 23, start 2 s, length 4 s. This also shows that the
    // typed values reached the export.
    EXPECT_TRUE(QFile::exists(dir.filePath("kavrin_spike_out/crf23_veryfast_2s_4s.mp4")));
    EXPECT_TRUE(QFile::exists(dir.filePath("kavrin_spike_out/copy_2s_4s.mp4")));
    const QStringList log = page->findChild<TestLog *>()->lines();
    EXPECT_TRUE(log.last().startsWith("OK  crf23_veryfast_2s_4s.mp4  "))
        << log.last().toStdString();
    auto *verdict = page->findChild<VerdictBox *>();
    EXPECT_TRUE(verdict->markText().endsWith("PASS"));
    EXPECT_TRUE(verdict->messageText().startsWith("CRF 23 gives "))
        << verdict->messageText().toStdString();
    EXPECT_EQ(page->findChildren<QWidget *>("result-row").size(), 2);
    // Typing alone must not alter the verdict, which belongs to the finished encode.
    type(*page, "cut-crf", "30");
    EXPECT_TRUE(verdict->messageText().startsWith("CRF 23 gives "))
        << "the CRF measured, not typed";
}

TEST_F(ClipExportTestPageTest, ACutPastTheEndOfTheVideoFailsWithItsReason)
{
    auto page = makePage();
    page->setFile(videoCopy()); // 30 s; the cut asked for is 600 s to 620 s
    QTest::mouseClick(page->findChild<QPushButton *>("export-exact"), Qt::LeftButton);
    // Waits for the verdict instead of a result, because a refused cut adds no result and such a
    // wait would time out.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !page->isBusy() && page->findChild<VerdictBox *>()->markText().endsWith("FAIL");
    }));
    // The times are the video's 30 s as 0:30 and the cut's end, 600 + 20 = 620 s, as 10:20.
    const QString reason = "The video ends at 0:30, before this cut does (10:20): the cut would be "
                           "short and its size per minute wrong. Start earlier.";
    EXPECT_EQ(page->findChild<VerdictBox *>()->messageText(), reason);
    EXPECT_EQ(page->findChild<TestLog *>()->lines().last(), reason);
    EXPECT_TRUE(page->results().empty()) << "nothing cut, nothing measured";
    // The refusal comes before the output folder is created.
    EXPECT_FALSE(QDir(dir.filePath("kavrin_spike_out")).exists());
}

TEST_F(ClipExportTestPageTest, WithoutFfmpegThePageSaysSoAndCutsFailWithTheirReason)
{
    // An explicit path with no file behind it, so the test works the same on a machine that has
    // ffmpeg installed.
    auto page = makePage(dir.filePath("no-ffmpeg-here"));
    EXPECT_FALSE(page->ffmpegVersion());
    EXPECT_EQ(page->findChild<TestLog *>()->lines().first(), "ffmpeg NOT FOUND on PATH");
    EXPECT_EQ(page->findChild<QLabel *>("ffmpeg-line")->text(), "ffmpeg not found on PATH");
    EXPECT_EQ(page->findChild<VerdictBox *>()->messageText(),
              "ffmpeg was not found on PATH. Install it or set an explicit path.");

    page->setFile(videoCopy());
    type(*page, "cut-start", "2");
    type(*page, "cut-length", "4");
    QTest::mouseClick(page->findChild<QPushButton *>("export-exact"), Qt::LeftButton);
    // Unlike a cut refused for its times, one whose ffmpeg cannot start does leave a result, so
    // the wait can look for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isBusy() && !page->results().empty(); }));
    const QStringList log = page->findChild<TestLog *>()->lines();
    // The failure takes two log lines: this summary, then the launch error. The name has crf21
    // because the CRF field was left alone.
    EXPECT_TRUE(log[log.size() - 2].startsWith("FAILED  crf21_veryfast_2s_4s.mp4  0.00MB"));
    EXPECT_FALSE(log.last().isEmpty()) << "the launch error follows";
    // A failed export measures nothing, so there is still nothing to judge.
    EXPECT_EQ(page->findChild<VerdictBox *>()->markText(), "NOT RUN");
}

} // namespace
