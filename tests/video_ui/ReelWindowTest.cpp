// The reel as the analyst makes it in the whole program: clips picked in the clip list, a playlist
// made of them in the reel dialog, reordered by keys, a title typed, the reel made with its report;
// then a clip of the playlist deleted and the playlist reopened from its file, and a reel stopped.
#include "app/ui/MainWindow.h"
#include "program/Program.h"
#include "reel/ReelMaker.h"
#include "reel/ui/ReelDialog.h"
#include "support/ProgramWindow.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"
#include "workspace/ui/clips/ClipList.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QStringList chapterTitles(const QString &file)
{
    QProcess process;
    process.start("ffprobe", {"-v", "error", "-show_chapters", "-of", "json", file});
    process.waitForFinished(60000);
    QStringList titles;
    for (const QJsonValue chapter :
         QJsonDocument::fromJson(process.readAllStandardOutput()).object()["chapters"].toArray())
        titles << chapter.toObject()["tags"].toObject()["title"].toString();
    return titles;
}

class ReelWindow : public ProgramWindow
{
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        if (HasFatalFailure())
            return;
        QCoro::waitFor(workspace().loadVideo(
            QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"))));
        ASSERT_TRUE(workspace().hasVideo());
        QCoro::waitFor(workspace().markKickOff());
        // Three shots of 8 s: 1-9 s, 9-17 s and 17-25 s.
        for (Micros at : {6s, 14s, 22s}) {
            QCoro::waitFor(workspace().seekToMatchTime(at));
            workspace().pressButton(QStringLiteral("SHOT"));
        }
        ASSERT_EQ(workspace().matchRegister().events().size(), 3u);
    }
    TagEventPtr clipAt(std::size_t index) { return workspace().matchRegister().events().at(index); }
    void clickClip(const TagEventPtr &clip, Qt::KeyboardModifiers modifiers = {})
    {
        ClipList *list = program->taggingPage().clipList();
        const QRect row = list->clipRowRect(clip);
        ASSERT_FALSE(row.isEmpty());
        QWidget *under = list->childAt(row.center());
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, modifiers, under->mapFrom(list, row.center()));
    }
    // Opens the reel dialog from the toolbar, lets `act` use it, and waits until it closed.
    void inReelDialog(const std::function<void(ReelDialog *)> &act)
    {
        bool done = false;
        whenShown(QStringLiteral("reel-dialog"), [&](QWidget *dialog) {
            // The analyst's keys go to the dialog once it is the active window, which the window
            // system makes it a moment after it shows.
            EXPECT_TRUE(
                QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
            act(static_cast<ReelDialog *>(dialog));
            if (dialog->isVisible())
                QTest::mouseClick(child<QPushButton>(dialog, "reel-close"), Qt::LeftButton);
            done = true;
        });
        QTest::mouseClick(program->window().findChild<QToolButton *>("reel-report"),
                          Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 120'000));
    }
    static QStringList rows(ReelDialog *dialog)
    {
        auto *list = child<QListWidget>(dialog, "playlist-entries");
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static void clickRow(ReelDialog *dialog, int row)
    {
        auto *list = child<QListWidget>(dialog, "playlist-entries");
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // A drag of the chosen row dropped on the upper half of `row`, delivered to the dialog's
    // window as the platform delivers a drop; the drag's start needs a real pointer.
    static void dropOn(ReelDialog *dialog, int row)
    {
        auto *list = child<QListWidget>(dialog, "playlist-entries");
        std::unique_ptr<QMimeData> data(list->model()->mimeData({list->currentIndex()}));
        const QPoint at = list->viewport()->mapTo(
            dialog, list->visualItemRect(list->item(row)).topLeft() + QPoint(20, 3));
        QWindow *window = dialog->windowHandle();
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
    }
    // Letters from the keyboard, then what an input method commits for the rest (such as CJK).
    static void type(const char *keys, const QString &committed = {})
    {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
        if (committed.isEmpty())
            return;
        QInputMethodEvent input;
        input.setCommitString(committed);
        QApplication::sendEvent(QApplication::focusWidget(), &input);
    }
    static void makeAndWait(ReelDialog *dialog)
    {
        QTest::mouseClick(child<QPushButton>(dialog, "reel-make"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->isDone(); }, 120'000));
    }
};

TEST_F(ReelWindow, PickedClipsBecomeAPlaylistThatIsReorderedTitledAndMadeIntoAReelWithItsReport)
{
    clickClip(clipAt(0));
    clickClip(clipAt(2), Qt::ControlModifier);
    const QString reel = folder.filePath("For Tuesday.mp4");
    inReelDialog([&](ReelDialog *dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "playlist-new"), Qt::LeftButton);
        ASSERT_EQ(rows(dialog).size(), 2) << "the picked clips only";
        EXPECT_TRUE(rows(dialog)[0].endsWith("0:01  ·  0:08"))
            << "the title, then how long the clip plays: " << rows(dialog)[0].toStdString();
        EXPECT_EQ(child<QLabel>(dialog, "playlist-total")->text(), "Total 0:16");

        // The later shot first: its row is dragged above the other; then down and up by keys.
        clickRow(dialog, 1);
        dropOn(dialog, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rows(dialog)[0].contains("0:17"); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rows(dialog)[1].contains("0:17"); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rows(dialog)[0].contains("0:17"); }));
        EXPECT_EQ(child<QListWidget>(dialog, "playlist-entries")->currentRow(), 0)
            << "the moved clip stays chosen";

        QTest::mouseClick(child<QLineEdit>(dialog, "playlist-title"), Qt::LeftButton);
        type("Press: \"high\" ", QString::fromUtf8("· 後半"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(rows(dialog)[0].contains(QString::fromUtf8("Press: \"high\" · 後半")));

        dialog->setOutput(reel);
        makeAndWait(dialog);
        EXPECT_TRUE(dialog->statusText().startsWith("Done: a reel of 2 clips"))
            << dialog->statusText().toStdString();
        EXPECT_TRUE(QFile::exists(dialog->reportPage()));
        EXPECT_TRUE(child<QPushButton>(dialog, "reel-open-report")->isVisible());
    });
    EXPECT_EQ(chapterTitles(reel),
              QStringList({QString::fromUtf8("Press: \"high\" · 後半"),
                           QString::fromUtf8("Shot · 1st half · 0:01")}));
    EXPECT_TRUE(QFile::exists(folder.filePath("For Tuesday report/clips/002.mp4")));

    // A clip of the playlist deleted meanwhile: the playlist, read back from its file, says so
    // and the reel leaves it out.
    workspace().deleteClip(clipAt(2));
    inReelDialog([&](ReelDialog *dialog) {
        ASSERT_EQ(rows(dialog).size(), 2) << "kept with the match";
        EXPECT_TRUE(rows(dialog)[0].contains("Deleted from the match"));
        EXPECT_TRUE(child<QLabel>(dialog, "reel-deleted")->isVisible());
        dialog->setOutput(reel);
        makeAndWait(dialog);
        EXPECT_TRUE(dialog->statusText().startsWith("Done: a reel of 1 clip,"))
            << dialog->statusText().toStdString();
        EXPECT_TRUE(dialog->statusText().contains("1 clip left out"));
        EXPECT_TRUE(dialog->statusText().contains("Saved as For Tuesday (2).mp4"))
            << "the first reel is kept";
    });
    EXPECT_EQ(chapterTitles(folder.filePath("For Tuesday (2).mp4")),
              QStringList({QString::fromUtf8("Shot · 1st half · 0:01")}));
    EXPECT_EQ(chapterTitles(reel).size(), 2);
}

TEST_F(ReelWindow, CancelStopsTheReelAndLeavesNoFile)
{
    const QString reel = folder.filePath("stopped.mp4");
    inReelDialog([&](ReelDialog *dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "playlist-new"), Qt::LeftButton);
        ASSERT_EQ(rows(dialog).size(), 3) << "nothing picked: every clip the list shows";
        dialog->setOutput(reel);
        QTest::mouseClick(child<QPushButton>(dialog, "reel-make"), Qt::LeftButton);
        ASSERT_TRUE(dialog->isRunning());
        QTest::mouseClick(child<QPushButton>(dialog, "reel-close"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->isDone(); }, 60'000));
        EXPECT_EQ(dialog->result()->end, ReelResult::End::stopped);
        EXPECT_EQ(dialog->statusText(), "Stopped: no reel was written.");
    });
    EXPECT_FALSE(QFile::exists(reel));
    EXPECT_TRUE(QFileInfo(reel)
                    .absoluteDir()
                    .entryList({".kavrin-reel-*"}, QDir::Dirs | QDir::Hidden)
                    .isEmpty());
}

// Without a video the playlists are made and edited all the same; only the reel waits for one.
class ReelWithoutVideo : public ReelWindow
{
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        if (HasFatalFailure())
            return;
        workspace().toggleClock();
        for (const char *button : {"SHOT", "ATT"})
            workspace().pressButton(QString::fromLatin1(button));
        workspace().toggleClock();
        ASSERT_EQ(workspace().matchRegister().events().size(), 2u);
    }
};

TEST_F(ReelWithoutVideo, PlaylistsAreMadeAndEditedAndMakingTheReelSaysWhatItNeeds)
{
    inReelDialog([&](ReelDialog *dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "playlist-new"), Qt::LeftButton);
        ASSERT_EQ(rows(dialog).size(), 2) << "every clip the list shows";
        clickRow(dialog, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rows(dialog)[0].contains("Attacking"); }))
            << rows(dialog)[0].toStdString();
        EXPECT_FALSE(child<QPushButton>(dialog, "reel-make")->isEnabled());
        EXPECT_EQ(child<QLabel>(dialog, "reel-status")->text(),
                  "Open the match video first: clips are cut from it.");
    });
    inReelDialog([&](ReelDialog *dialog) {
        ASSERT_EQ(rows(dialog).size(), 2) << "kept with the match";
        EXPECT_TRUE(rows(dialog)[0].contains("Attacking")) << "in the order it was left";
    });
}

} // namespace
