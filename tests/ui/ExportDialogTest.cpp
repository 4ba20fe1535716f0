// The export dialog driven like a user would, cutting with the real ffmpeg.
#include "export/ui/ExportDialog.h"
#include "app/AppContext.h"
#include "app/ui/Theme.h"
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"
#include "reel/MatchReport.h"
#include "support/TempAppFolder.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Runs the export dialog through its keys, buttons and fields, then compares its status line, its
// visible widgets and the files on disk with what the run should give. A test builds clips with
// item(), passes them to open(), starts the export and calls waitUntilDone() before it reads any
// result. Widgets are looked up by object name, so renaming one in the dialog breaks the lookup
// here. The fixture shares one temporary output folder, the settings, the stored name pattern and
// the ffmpeg command, and open() copies that command into the dialog's input, so a test must
// change it first.
ExportItem item(int number, Micros start, Micros end, QStringList labels = {})
{
    ExportItem i;
    i.number = number;
    i.event.category = "SHOT";
    i.event.start = start;
    i.event.end = end;
    i.tagName = "Shot";
    i.labelIds = labels;
    // "GOAL" becomes "Goal" and every other id becomes "Post", so a test with a third label has to
    // extend this choice.
    for (const QString &id : labels)
        i.labelNames << (id == "GOAL" ? "Goal" : "Post");
    // The times in the file equal the event's times, which is why a clip starting at 4 s is
    // expected under a name with 0m04s.
    i.fileStart = start;
    i.fileEnd = end;
    return i;
}

class ExportDialogTest : public testing::Test
{
protected:
    // The tests compare English wording, so the language is fixed before a dialog is built.
    void SetUp() override { context.settings().chooseLocale(Language::en); }

    // An empty folder means "clips" inside the temporary directory. Without a report function the
    // input holds an empty one, and the dialog then hides its report box.
    std::unique_ptr<ExportDialog> open(std::vector<ExportItem> items,
                                       QString folder = {},
                                       decltype(ExportDialog::Input::writeReport) report = {})
    {
        ExportDialog::Input input;
        input.writeReport = std::move(report);
        input.videoPath
            = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"));
        input.items = std::move(items);
        input.defaultFolder = folder.isEmpty() ? out.filePath("clips") : folder;
        // This order, Goal before Post, is the board order that file names follow, whatever order
        // a clip lists its labels in.
        input.labelButtons = {{"GOAL", "Goal"}, {"POST", "Post"}};
        input.ffmpeg = ffmpeg;
        auto dialog = std::make_unique<ExportDialog>(
            std::move(input), context.settings(), context.exportStore());
        // A child widget counts as visible only when its window is shown, so the visibility checks
        // depend on this call.
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    // Polls for at most 600 × 50 ms, about 30 seconds. qWait keeps the event loop running, which
    // the export needs to move on. A timeout returns silently, so the caller's own checks have to
    // notice it.
    static void waitUntilDone(ExportDialog &dialog)
    {
        for (int i = 0; i < 600 && !dialog.isDone(); ++i)
            QTest::qWait(50);
    }
    // Searches all descendants and gives null when no child has both this name and this type.
    template<class T>
    static T *named(ExportDialog &dialog, const char *name)
    {
        return dialog.findChild<T *>(QString::fromLatin1(name));
    }

    // Declared before the context, which is built from it. Members are destroyed in reverse, so
    // the folder also outlives the context.
    TempAppFolder folder;
    AppContext context{folder.folder()};
    QTemporaryDir out;
    // Tests may replace this with another command, but a dialog that is already open keeps the one
    // it was given.
    QString ffmpeg = QStringLiteral("ffmpeg");
};

TEST_F(ExportDialogTest, EnterStartsTheExportAndTheDialogReportsEachClip)
{
    auto dialog = open({item(1, 1s, 2s), item(2, 4s, 5s, {"GOAL"})});
    // The key goes to the dialog itself, not to the start button, so this covers Enter as a
    // shortcut for the whole window.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    // Either state is accepted, because a short export could be over by the time this line runs.
    EXPECT_TRUE(dialog->isRunning() || dialog->isDone());
    waitUntilDone(*dialog);
    ASSERT_TRUE(dialog->isDone());
    ASSERT_EQ(dialog->results().size(), 2u);
    // Only the start is compared, as the text after the comma is not fixed by this test.
    EXPECT_TRUE(dialog->statusText().startsWith("Done: 2/2 clips, "))
        << dialog->statusText().toStdString();
    EXPECT_TRUE(named<QPushButton>(*dialog, "clip-export-open")->isVisible());
    EXPECT_FALSE(named<QPushButton>(*dialog, "clip-export-start")->isVisible()) << "no second run";
    // The name joins the number padded to three digits, the tag, the label and the start: clip 2,
    // Shot, Goal, 4 s.
    EXPECT_TRUE(QFile::exists(out.filePath("clips/002_Shot_Goal_0m04s.mp4")));
    EXPECT_TRUE(QFile::exists(out.filePath("clips/tags.xlsx")));
}

TEST_F(ExportDialogTest, AReportPageIsWrittenBesideTheClipsOnlyWhenAsked)
{
    const MatchRegister reg(defaultBoard());
    // The register is captured by reference and the dialogs keep this function, so the register is
    // declared first and destroyed after them.
    const auto writeReport = [&reg](const QString &folder,
                                    const std::vector<ExportItem> &items,
                                    const std::vector<CutResult> &results,
                                    const CutStop *stop) {
        return writeMatchReport(folder,
                                reg,
                                {"Match", QDate(2026, 12, 16), {}, Language::en},
                                reportClips(items, results),
                                {QStringLiteral("ffmpeg"), stop});
    };
    {
        auto plain = open({item(1, 1s, 2s)}, out.filePath("plain"));
        EXPECT_FALSE(named<QCheckBox>(*plain, "clip-export-report")->isVisible())
            << "no report without a writer";
    }
    {
        auto unasked = open({item(1, 1s, 2s)}, out.filePath("unasked"), writeReport);
        ASSERT_TRUE(named<QCheckBox>(*unasked, "clip-export-report")->isVisible());
        EXPECT_FALSE(named<QCheckBox>(*unasked, "clip-export-report")->isChecked());
        QTest::mouseClick(named<QPushButton>(*unasked, "clip-export-start"), Qt::LeftButton);
        waitUntilDone(*unasked);
        // Checked after the wait, since a page would be missing before the export ends in any
        // case.
        EXPECT_FALSE(QFile::exists(out.filePath("unasked/index.html")));
    }
    auto dialog
        = open({item(1, 1s, 2s), item(2, 4s, 5s, {"GOAL"})}, out.filePath("asked"), writeReport);
    auto *box = named<QCheckBox>(*dialog, "clip-export-report");
    // A check box reacts only over its indicator and label, so the click lands 8 pixels from the
    // left edge instead of in the middle of a box that may be wider than its text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    QTest::mouseClick(named<QPushButton>(*dialog, "clip-export-start"), Qt::LeftButton);
    waitUntilDone(*dialog);
    EXPECT_TRUE(dialog->statusText().contains("Report page: "))
        << dialog->statusText().toStdString();
    QFile page(out.filePath("asked/index.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page names the clip without a folder, so it resolves beside index.html and the two can
    // be moved together.
    EXPECT_TRUE(page.readAll().contains("data-src=\"002_Shot_Goal_0m04s.mp4\""))
        << "the page plays the files the export wrote";
    EXPECT_TRUE(QFile::exists(out.filePath("asked/posters/002.jpg"))) << "a poster per clip";
}

TEST_F(ExportDialogTest, CancelFinishesTheClipBeingCutAndStopsThere)
{
    auto dialog = open({item(1, 1s, 3s), item(2, 4s, 6s), item(3, 7s, 9s), item(4, 10s, 12s)});
    dialog->startExport();
    // Results arrive clip by clip during the run. Waiting for the first one makes sure that Cancel
    // comes after a finished clip and with others still to do.
    while (dialog->results().empty())
        QTest::qWait(20);
    // One button serves both purposes: it reads "Cancel" during a run and "Close" afterwards, as
    // the last check confirms.
    auto *cancel = named<QPushButton>(*dialog, "clip-export-close");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    EXPECT_TRUE(dialog->isVisible()) << "cancelling does not close the dialog";
    // The clip being cut may already have ended, and then the hint about a second press no longer
    // applies.
    if (dialog->isRunning()) {
        EXPECT_TRUE(dialog->statusText().contains("Press Cancel again to stop it now."));
    }
    waitUntilDone(*dialog);
    // How many clips finish depends on timing, so the test asks only for fewer than four and
    // builds the expected line from the real count, such as "Stopped: 2 of 4 clips cut".
    EXPECT_LT(dialog->results().size(), 4u);
    EXPECT_EQ(dialog->statusText(),
              QStringLiteral("Stopped: %1 of 4 clips cut").arg(dialog->results().size()));
    EXPECT_EQ(cancel->text(), "Close");
}

TEST_F(ExportDialogTest, TheEndLineSaysHowManyClipsWereCutAndShowsTheFirstFailure)
{
    // Cuts from 20 s on fail the way an unreadable part of a video does.
    const QString failingLate = QStringLiteral(KAVRIN_UNREADABLE_AFTER_20S);
    // One row per way a run can end. The description also names the row's output folder, so it
    // must be unique and usable as a folder name; the status is only the beginning of the expected
    // line.
    struct Case
    {
        const char *what;
        QString ffmpeg;
        std::vector<ExportItem> items;
        QString status;
        QColor colour;
        bool failureShown;
    };
    // Clips before 20 s succeed and later ones fail. In the second row the clip at 1 s is cut and
    // the one at 22 s is not, giving 1 of 2 failed; in the third the only clip starts at 21 s, so
    // nothing is cut.
    const std::vector<Case> cases = {
        {"all cut", failingLate, {item(1, 1s, 2s)}, "Done: 1/1 clips, ", Theme::good, false},
        {"one failed",
         failingLate,
         {item(1, 1s, 2s), item(2, 22s, 24s)},
         "Done with failures: 1 of 2 clips failed",
         Theme::warning,
         true},
        {"none cut",
         failingLate,
         {item(1, 21s, 22s)},
         "No clip was cut: all 1 failed",
         Theme::running,
         true},
        {"no ffmpeg",
         "/nowhere/ffmpeg",
         {item(1, 1s, 2s)},
         "ffmpeg could not be started (/nowhere/ffmpeg), so nothing was cut.",
         Theme::running,
         false},
    };
    for (const Case &c : cases) {
        // Set before open(), which copies the command into the dialog.
        ffmpeg = c.ffmpeg;
        const QString target = out.filePath(QString::fromUtf8(c.what));
        auto dialog = open(c.items, target);
        dialog->startExport();
        waitUntilDone(*dialog);
        EXPECT_TRUE(dialog->statusText().startsWith(c.status))
            << c.what << ": " << dialog->statusText().toStdString();
        // QColor::name() gives the colour as #rrggbb, so the style sheet has to spell it the same
        // way.
        EXPECT_TRUE(
            named<QLabel>(*dialog, "clip-export-status")->styleSheet().contains(c.colour.name()))
            << c.what;
        auto *log = named<QLabel>(*dialog, "clip-export-failure-log");
        auto *copy = named<QPushButton>(*dialog, "clip-export-copy-log");
        // The log belongs to clips that failed. When ffmpeg never starts, the status line alone
        // explains it and the log stays hidden.
        EXPECT_EQ(log->isVisible(), c.failureShown) << c.what;
        EXPECT_EQ(copy->isVisible(), c.failureShown) << c.what;
        if (c.failureShown) {
            EXPECT_TRUE(log->text().startsWith("First failure, 00")) << c.what;
            EXPECT_TRUE(log->text().contains("Input/output error")) << c.what;
            copy->click();
            // The copied text must contain a file name at the end of a line, which the visible
            // label is not checked for.
            EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(".mp4\n")) << c.what;
        }
        // The button is expected even when every clip failed; only the row where ffmpeg cannot
        // start leaves it hidden.
        EXPECT_EQ(named<QPushButton>(*dialog, "clip-export-open")->isVisible(),
                  c.ffmpeg == failingLate)
            << c.what;
        EXPECT_EQ(QFileInfo::exists(target), c.ffmpeg == failingLate)
            << c.what << ": no folder without ffmpeg";
    }
}

TEST_F(ExportDialogTest, CrfFieldHoldsItsValueWithinTheRange)
{
    auto dialog = open({item(1, 1s, 2s)});
    auto *crf = named<QLineEdit>(*dialog, "clip-export-crf");
    ASSERT_NE(crf, nullptr);
    crf->clear();
    QTest::keyClicks(crf, "99");
    // The value is limited to 51 while the field is still being edited, before the text itself is
    // corrected.
    EXPECT_EQ(dialog->crf(), 51);
    // Leaving the field (Enter would start the export).
    dialog->activateWindow();
    // Keyboard focus needs an active window; without it the focus check below could not hold.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QTest::mouseClick(crf, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), crf) << "the click put the keys in the field";
    // Tab takes the focus away, and that is when the field replaces the typed 99 with 51.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(crf->text(), "51") << "the field shows the value in use";
    crf->clear();
    // An empty field falls back to 21 instead of counting as zero.
    EXPECT_EQ(dialog->crf(), 21);
    QTest::keyClicks(crf, "abc7");
    EXPECT_EQ(crf->text(), "7") << "digits only";
    EXPECT_EQ(dialog->crf(), 7);
}

TEST_F(ExportDialogTest, AnEmptyListCannotStartAndAnUnmakeableFolderSaysSoAndCanBeTriedAgain)
{
    auto empty = open({});
    EXPECT_FALSE(named<QPushButton>(*empty, "clip-export-start")->isEnabled());

    // An ordinary file stands where a parent folder is needed, so "blocker/clips" cannot be
    // created until the file is removed.
    QFile blocker(out.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto dialog = open({item(1, 1s, 2s)}, out.filePath("blocker/clips"));
    dialog->startExport();
    waitUntilDone(*dialog);
    EXPECT_TRUE(dialog->statusText().startsWith("Could not create the folder"))
        << dialog->statusText().toStdString();
    EXPECT_FALSE(dialog->isRunning());
    auto *start = named<QPushButton>(*dialog, "clip-export-start");
    EXPECT_TRUE(start->isVisible() && start->isEnabled()) << "the analyst can try again";
    // With the file gone the same path can be made, so the second click tries again in the same
    // dialog with nothing re-entered.
    QFile::remove(out.filePath("blocker"));
    QTest::mouseClick(start, Qt::LeftButton);
    waitUntilDone(*dialog);
    EXPECT_FALSE(dialog->statusText().startsWith("Could not create the folder"))
        << "the second try made the folder";
    EXPECT_TRUE(QFileInfo(out.filePath("blocker/clips")).isDir());
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible()) << "the dialog can be closed";
}

TEST_F(ExportDialogTest, TheStoredPatternAppliesAndEveryChangeIsSaved)
{
    // Written before open(), so that the dialog starts from this pattern: the tag, a dash, then
    // the number 7 as 007.
    context.exportStore().write(
        *parseJsonText(R"({"parts": ["tag", "number"], "separator": "-"})"));
    // The labels are given as Post, Goal on purpose, to show that the name puts them in board
    // order.
    auto dialog = open({item(7, 1s, 2s, {"POST", "GOAL"})});
    QApplication::processEvents();
    auto *example = named<QLabel>(*dialog, "name-example");
    ASSERT_NE(example, nullptr);
    EXPECT_EQ(example->text(), "Example: Shot-007.mp4");

    auto *labelsChip = named<QToolButton>(*dialog, "name-part-labels");
    ASSERT_NE(labelsChip, nullptr);
    QTest::mouseClick(labelsChip, Qt::LeftButton);
    EXPECT_EQ(example->text(), "Example: Shot-007-Goal-Post.mp4") << "labels in board order";
    QFile stored(context.exportStore().path());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The file is read while the dialog is still open, so the change was saved at the click. The
    // comparison is exact, including key order and the label order that the stored pattern did not
    // have.
    EXPECT_EQ(
        stored.readAll().toStdString(),
        R"({"parts":["tag","number","labels"],"separator":"-","labelOrder":["GOAL","POST"]})");
}

} // namespace

namespace {

TEST_F(ExportDialogTest, DraggingAPartChipReordersTheNameWithoutSwitchingIt)
{
    // 65 s appears as 1m05s in the name.
    auto dialog = open({item(3, 65s, 70s, {"GOAL"})});
    auto *time = named<QToolButton>(*dialog, "name-part-time");
    auto *number = named<QToolButton>(*dialog, "name-part-number");
    ASSERT_TRUE(time && number);
    const QPoint from = time->rect().center();
    // The target is the left edge of the number chip, 2 pixels in, expressed in the time chip's
    // own coordinates because that chip receives every event of the drag.
    const QPoint to
        = time->mapFromGlobal(number->mapToGlobal(number->rect().topLeft())) + QPoint(2, from.y());
    QTest::mousePress(time, Qt::LeftButton, {}, from);
    // A move has no button of its own, so the first value is empty and the second says that the
    // left button is still held.
    QMouseEvent move(
        QEvent::MouseMove, to, time->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(time, &move);
    QTest::mouseRelease(time, Qt::LeftButton, {}, to);
    EXPECT_EQ(named<QLabel>(*dialog, "name-example")->text(), "Example: 1m05s_003_Shot_Goal.mp4");
    // A plain click would switch the part off, so the release after a drag must not count as one.
    EXPECT_TRUE(time->isChecked());
}

} // namespace
