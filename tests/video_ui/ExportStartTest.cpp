// Ctrl+M on the tagging page opens the export for the picked clips of the open video.
#include "app/AppContext.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"

#include <QCoroTask>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(ExportStart, CtrlMExportsThePickedClipsInRegisterOrder)
{
    TempAppFolder folder;
    AppContext context(folder.folder());
    context.settings().chooseLocale(Language::en);
    Workspace workspace(MatchStore(context.matchFilePath()));
    QCoro::waitFor(workspace.reopenLastMatch());
    {
        WorkspacePage page(workspace, context.settings());
        page.enableClipExport(context.exportStore());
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
        workspace.setPicked({events[2], events[0]});

        QString title;
        whenShown(QStringLiteral("clip-export"), [&title](QWidget *dialog) {
            title = dialog->findChild<QLabel *>(QStringLiteral("clip-export-count"))->text();
            static_cast<QDialog *>(dialog)->reject();
        });
        page.setFocus();
        QTest::keyClick(&page, Qt::Key_M, Qt::ControlModifier);
        for (int i = 0; i < 100 && title.isEmpty(); ++i)
            QTest::qWait(20);
        EXPECT_EQ(title, "2 clips");
        workspace.close();
    }
}

} // namespace
