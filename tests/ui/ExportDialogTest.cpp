// The export dialog driven like a user would, cutting with the real ffmpeg.
#include "export/ui/ExportDialog.h"
#include "app/AppContext.h"
#include "support/TempAppFolder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

ExportItem item(int number, Micros start, Micros end, QStringList labels = {})
{
    ExportItem i;
    i.number = number;
    i.event.category = "SHOT";
    i.event.start = start;
    i.event.end = end;
    i.tagName = "Shot";
    i.labelIds = labels;
    for (const QString &id : labels)
        i.labelNames << (id == "GOAL" ? "Goal" : "Post");
    i.fileStart = start;
    i.fileEnd = end;
    return i;
}

class ExportDialogTest : public testing::Test
{
protected:
    void SetUp() override { context.settings().chooseLocale(Language::en); }

    std::unique_ptr<ExportDialog> open(std::vector<ExportItem> items, QString folder = {})
    {
        ExportDialog::Input input;
        input.videoPath
            = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"));
        input.items = std::move(items);
        input.defaultFolder = folder.isEmpty() ? out.filePath("clips") : folder;
        input.labelButtons = {{"GOAL", "Goal"}, {"POST", "Post"}};
        auto dialog = std::make_unique<ExportDialog>(
            std::move(input), context.settings(), context.exportStore());
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    static void waitUntilDone(ExportDialog &dialog)
    {
        for (int i = 0; i < 600 && !dialog.isDone(); ++i)
            QTest::qWait(50);
    }
    template<class T>
    static T *named(ExportDialog &dialog, const char *name)
    {
        return dialog.findChild<T *>(QString::fromLatin1(name));
    }

    TempAppFolder folder;
    AppContext context{folder.folder()};
    QTemporaryDir out;
};

TEST_F(ExportDialogTest, EnterStartsTheExportAndTheDialogReportsEachClip)
{
    auto dialog = open({item(1, 1s, 2s), item(2, 4s, 5s, {"GOAL"})});
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isRunning() || dialog->isDone());
    waitUntilDone(*dialog);
    ASSERT_TRUE(dialog->isDone());
    ASSERT_EQ(dialog->results().size(), 2u);
    EXPECT_TRUE(dialog->statusText().startsWith("Done: 2/2 clips, "))
        << dialog->statusText().toStdString();
    EXPECT_TRUE(named<QPushButton>(*dialog, "clip-export-open")->isVisible());
    EXPECT_FALSE(named<QPushButton>(*dialog, "clip-export-start")->isVisible()) << "no second run";
    EXPECT_TRUE(QFile::exists(out.filePath("clips/002_Shot_Goal_0m04s.mp4")));
    EXPECT_TRUE(QFile::exists(out.filePath("clips/tags.xlsx")));
}

TEST_F(ExportDialogTest, CancelFinishesTheClipBeingCutAndStopsThere)
{
    auto dialog = open({item(1, 1s, 3s), item(2, 4s, 6s), item(3, 7s, 9s), item(4, 10s, 12s)});
    dialog->startExport();
    while (dialog->results().empty())
        QTest::qWait(20);
    auto *cancel = named<QPushButton>(*dialog, "clip-export-close");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    EXPECT_TRUE(dialog->isVisible()) << "cancelling does not close the dialog";
    waitUntilDone(*dialog);
    EXPECT_LT(dialog->results().size(), 4u);
    EXPECT_TRUE(dialog->statusText().startsWith(
        QStringLiteral("Done: %1/4 clips").arg(dialog->results().size())));
    EXPECT_EQ(cancel->text(), "Close");
}

TEST_F(ExportDialogTest, CrfFieldHoldsItsValueWithinTheRange)
{
    auto dialog = open({item(1, 1s, 2s)});
    auto *crf = named<QLineEdit>(*dialog, "clip-export-crf");
    ASSERT_NE(crf, nullptr);
    crf->clear();
    QTest::keyClicks(crf, "99");
    EXPECT_EQ(dialog->crf(), 51);
    crf->clear();
    EXPECT_EQ(dialog->crf(), 21);
    QTest::keyClicks(crf, "abc7");
    EXPECT_EQ(crf->text(), "7") << "digits only";
    EXPECT_EQ(dialog->crf(), 7);
}

TEST_F(ExportDialogTest, AnEmptyListCannotStartAndAnUnmakeableFolderEndsWithAClearMessage)
{
    auto empty = open({});
    EXPECT_FALSE(named<QPushButton>(*empty, "clip-export-start")->isEnabled());

    QFile blocker(out.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto dialog = open({item(1, 1s, 2s)}, out.filePath("blocker/clips"));
    dialog->startExport();
    waitUntilDone(*dialog);
    EXPECT_TRUE(dialog->statusText().startsWith("Could not create the folder"))
        << dialog->statusText().toStdString();
    EXPECT_FALSE(dialog->isRunning());
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible()) << "the dialog can be closed";
}

TEST_F(ExportDialogTest, TheStoredPatternAppliesAndEveryChangeIsSaved)
{
    context.exportStore().write(
        *parseJsonText(R"({"parts": ["tag", "number"], "separator": "-"})"));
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
    EXPECT_EQ(
        stored.readAll().toStdString(),
        R"({"parts":["tag","number","labels"],"separator":"-","labelOrder":["GOAL","POST"]})");
}

} // namespace

namespace {

TEST_F(ExportDialogTest, DraggingAPartChipReordersTheNameWithoutSwitchingIt)
{
    auto dialog = open({item(3, 65s, 70s, {"GOAL"})});
    auto *time = named<QToolButton>(*dialog, "name-part-time");
    auto *number = named<QToolButton>(*dialog, "name-part-number");
    ASSERT_TRUE(time && number);
    const QPoint from = time->rect().center();
    const QPoint to
        = time->mapFromGlobal(number->mapToGlobal(number->rect().topLeft())) + QPoint(2, from.y());
    QTest::mousePress(time, Qt::LeftButton, {}, from);
    QMouseEvent move(
        QEvent::MouseMove, to, time->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(time, &move);
    QTest::mouseRelease(time, Qt::LeftButton, {}, to);
    EXPECT_EQ(named<QLabel>(*dialog, "name-example")->text(), "Example: 1m05s_003_Shot_Goal.mp4");
    EXPECT_TRUE(time->isChecked());
}

} // namespace
