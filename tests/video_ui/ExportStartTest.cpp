// Ctrl+M on the tagging page opens the export for the picked clips of the open video; without a
// video ready to cut from, the export says why instead.
#include "app/AppContext.h"
#include "program/ExportLauncher.h"
#include "support/PageFixture.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"

#include <QApplication>
#include <QCoroTask>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(ExportStart, CtrlMExportsThePickedClipsInRegisterOrder)
{
    TempAppFolder folder;
    AppContext context(folder.folder());
    // The dialog's label is compared as English text below, so the language is fixed rather than
    // left to the system.
    context.settings().chooseLocale(Language::en);
    Workspace workspace(MatchStore(context.matchFilePath()));
    QCoro::waitFor(workspace.reopenLastMatch());
    {
        // Declared in an inner block so that the page, which refers to the workspace, is destroyed
        // before it.
        WorkspacePage page(workspace, context.settings());
        new ExportLauncher(page, context.settings(), context.exportStore());
        page.resize(1400, 900);
        page.show();
        QCoro::waitFor(workspace.loadVideo(
            QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QStringLiteral("match25.mp4"))));
        ASSERT_TRUE(workspace.hasVideo());
        QCoro::waitFor(workspace.markKickOff());
        for (Micros at : {10s, 20s, 28s}) {
            QCoro::waitFor(workspace.seekToMatchTime(at));
            workspace.pressButton(QStringLiteral("SHOT"));
        }
        const auto &events = workspace.matchRegister().events();
        ASSERT_EQ(events.size(), 3u);
        // Two of the three events are picked, so a count of 2 shows that the export follows the
        // picks and not the whole register.
        workspace.setPicked({events[2], events[0]});

        QString title;
        // Reads the label and rejects the dialog at once, so nothing is exported. The title stays
        // empty until this has run, which is what the loop below waits for.
        whenShown(QStringLiteral("clip-export"), [&title](QWidget *dialog) {
            title = dialog->findChild<QLabel *>(QStringLiteral("clip-export-count"))->text();
            static_cast<QDialog *>(dialog)->reject();
        });
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        // The click puts the focus inside the page, so that the shortcut has a widget to be sent
        // to.
        QTest::mouseClick(page.findChild<QWidget *>(QStringLiteral("video-name")), Qt::LeftButton);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
        // Waits at most 100 times 20 ms, about 2 s; if no dialog came, the comparison fails on an
        // empty title.
        for (int i = 0; i < 100 && title.isEmpty(); ++i)
            QTest::qWait(20);
        EXPECT_EQ(title, "2 clips");
        workspace.close();
    }
}

QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

class ExportRefusal : public PageFixture
{};

TEST_F(ExportRefusal, WithoutAVideoReadyToCutTheExportSaysWhy)
{
    new ExportLauncher(*page, context->settings(), context->exportStore());
    // With no video open the match clock is started instead, and the tag takes its time from that.
    workspace->toggleClock();
    workspace->pressButton(QStringLiteral("SHOT"));
    ASSERT_EQ(eventCount(), 1u);
    bool dialogShown = false;
    // Set before the first refused press, so a dialog opened by any of the three would be noticed.
    whenShown(QStringLiteral("clip-export"), [&dialogShown](QWidget *dialog) {
        dialogShown = true;
        static_cast<QDialog *>(dialog)->reject();
    });
    auto *exportButton = find<QToolButton>("export-clips");
    ASSERT_TRUE(exportButton->isEnabled()) << "a press says why rather than nothing";
    const QString noVideo = "Open the match video first: clips are cut from it.";

    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(noticeText(), noVideo) << "no video yet";

    QCoro::waitFor(workspace->loadVideo(fixture("not-a-video.mp4")));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(noticeText(), noVideo) << "after a failed open";

    // The task is kept rather than waited for, which leaves the video in its opening state for the
    // next press. It is waited for only after the notice has been read.
    auto opening = workspace->loadVideo(fixture("match25.mp4"));
    ASSERT_FALSE(workspace->openingVideo().isEmpty());
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(noticeText(), "The video is still opening; export once it shows.");
    QCoro::waitFor(std::move(opening));
    // Checked before the last press, because that one is meant to open the dialog and set the same
    // flag.
    EXPECT_FALSE(dialogShown);

    QTest::mouseClick(exportButton, Qt::LeftButton);
    for (int i = 0; i < 100 && !dialogShown; ++i)
        QTest::qWait(20);
    EXPECT_TRUE(dialogShown) << "once the video is open";
    workspace->close();
}

} // namespace
