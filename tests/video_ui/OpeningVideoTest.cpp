// While a video opens the window stays alive: it repaints, takes keys and shows notices. The file
// is a named pipe that the test fills only after it has looked at the window, so the open is
// really still in progress while the window is checked, however fast the machine reads files.
#include "app/AppContext.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "video/ui/VideoView.h"
#include "workspace/Workspace.h"
#include "workspace/ui/NoticeBar.h"
#include "workspace/ui/WorkspacePage.h"
#include "workspace/ui/transport/ClockBar.h"
#include "workspace/ui/transport/OpeningOverlay.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

namespace {

QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

TEST(OpeningVideo, WindowStaysResponsiveWhileTheFileIsStillArriving)
{
    TempAppFolder folder;
    AppContext context(folder.folder());
    Workspace workspace(MatchStore(context.matchFilePath()));
    QCoro::waitFor(workspace.reopenLastMatch());
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("slow match.ts"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    {
        WorkspacePage page(workspace, context.settings());
        page.resize(1400, 900);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        QTest::mouseClick(page.findChild<QWidget *>(QStringLiteral("video-name")), Qt::LeftButton);
        auto *overlay = page.findChild<OpeningOverlay *>();
        auto *clockBar = page.findChild<ClockBar *>();
        auto *noticeBar = page.findChild<NoticeBar *>();
        ASSERT_TRUE(overlay && clockBar && noticeBar);

        auto opening = workspace.loadVideo(pipe);
        QTest::qWait(300);
        ASSERT_EQ(workspace.openingVideo(), QStringLiteral("slow match.ts"));
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_EQ(overlay->geometry(), overlay->parentWidget()->rect());

        // The overlay spins, a board key reaches the workspace (which answers with a notice),
        // notices show and the window lays itself out again after a resize.
        PaintCounter overlayPaints(overlay), clockPaints(clockBar), noticePaints(noticeBar);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "the keys are still in the window";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G);
        QTest::qWait(100);
        EXPECT_FALSE(noticeBar->text().isEmpty());
        workspace.showNotice(localText(Tr{"Still here", "Masih di sini"}));
        page.resize(1200, 800);
        QTest::qWait(500);
        EXPECT_GE(overlayPaints.paints, 5);
        EXPECT_GE(noticePaints.paints, 1);
        EXPECT_GE(clockPaints.paints, 1);
        EXPECT_EQ(noticeBar->text(),
                  QStringLiteral("Masih di sini")); // the window starts in Indonesian
        EXPECT_EQ(overlay->geometry(), overlay->parentWidget()->rect());
        ASSERT_EQ(workspace.openingVideo(), QStringLiteral("slow match.ts"))
            << "the open finished before the file arrived";

        // Now the file arrives, the open completes and the overlay goes.
        std::thread writer([&] {
            QFile source(fixture("match25.ts"));
            QFile sink(pipe);
            if (source.open(QIODevice::ReadOnly) && sink.open(QIODevice::WriteOnly))
                sink.write(source.readAll());
        });
        QCoro::waitFor(std::move(opening));
        writer.join();
        EXPECT_EQ(workspace.videoPath(), pipe)
            << workspace.notices().text(Language::en).toStdString();
        EXPECT_TRUE(workspace.openingVideo().isEmpty());
        QTest::qWait(100);
        EXPECT_FALSE(overlay->isVisible());
        EXPECT_EQ(clockBar->timeText(), QStringLiteral("0:00.0"));
        workspace.close();
    }
}

} // namespace
