// The whole program where a save fails or a file from another tool comes in: the close that would
// lose presses asks first, and an edit list asks which video its times belong to before anything
// is written.
#include "app/ui/MainWindow.h"
#include "library/MatchDesk.h"
#include "library/ui/InterchangeFiles.h"
#include "program/Program.h"
#include "support/ProgramWindow.h"
#include "support/UiHelpers.h"
#include "workspace/Workspace.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class NothingLostWindow : public ProgramWindow
{
protected:
    template<class T = QWidget>
    T *find(const char *name)
    {
        return program->window().findChild<T *>(QString::fromLatin1(name));
    }
    // Tags with the whistle and the board's keys, wherever the keyboard is after the click.
    void tag(const char *keys)
    {
        QTest::mouseClick(find<QToolButton>("whistle"), Qt::LeftButton);
        for (const char *k = keys; *k; ++k) {
            QWidget *holder = QApplication::focusWidget();
            ASSERT_NE(holder, nullptr) << "no widget holds the keyboard";
            QTest::keyClick(holder, *k);
        }
        QTest::mouseClick(find<QToolButton>("whistle"), Qt::LeftButton);
    }
    // Every write through these temporary files fails, however often it is tried.
    void block(const QStringList &temporaries)
    {
        for (const QString &name : temporaries)
            ASSERT_TRUE(QDir().mkpath(folder.filePath(name)));
    }
    void unblock(const QString &name) { QDir(folder.filePath(name)).removeRecursively(); }
    // Answers the close question with the button named `answer`, noting its text.
    void answerCloseQuestion(const char *answer, QString &text)
    {
        whenShown(QStringLiteral("unsaved-close"), [answer, &text](QWidget *box) {
            text = static_cast<QMessageBox *>(box)->text();
            auto *button = box->findChild<QPushButton *>(QStringLiteral("unsaved-close-")
                                                         + QString::fromLatin1(answer));
            ASSERT_NE(button, nullptr) << answer;
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }
};

TEST_F(NothingLostWindow, AClosingWindowWhoseLastPressesReachNoDiskAsksFirst)
{
    tag("ss");
    workspace().saveMatchNow();
    const QString id = program->matchDesk().openInfo().id;
    block({"match.json.tmp",
           "match.json.now.tmp",
           "matches/" + id + ".match.json.now.tmp",
           "rescued/" + id + ".match.json.now.tmp"});
    tag("s");
    ASSERT_TRUE(QTest::qWaitFor([this] { return workspace().notices().hasWarning(); }, 5000))
        << "the red warning says the presses are not saved";

    QString asked;
    answerCloseQuestion("cancel", asked);
    EXPECT_FALSE(program->window().close()) << "Cancel keeps the window open";
    EXPECT_TRUE(asked.startsWith("Your last changes could not be saved: ")) << asked.toStdString();
    EXPECT_TRUE(program->window().isVisible());
    EXPECT_EQ(workspace().matchRegister().events().size(), 3u);

    // Room again in the library: the close writes the presses there and asks nothing.
    unblock("matches/" + id + ".match.json.now.tmp");
    asked.clear();
    EXPECT_TRUE(program->window().close());
    EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
    program.reset();
    unblock("match.json.tmp");
    unblock("match.json.now.tmp");
    program = std::make_unique<Program>(folder.folder());
    program->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !workspace().isReopening(); }, 5000));
    EXPECT_EQ(workspace().matchRegister().events().size(), 3u) << "no press was lost";
}

TEST_F(NothingLostWindow, AnEditListAsksWhichVideoItsTimesBelongToBeforeAnythingIsWritten)
{
    QCoro::waitFor(workspace().loadVideo(QStringLiteral(KAVRIN_FIXTURE_VIDEOS) + "/match25.mp4"));
    ASSERT_FALSE(workspace().videoPath().isEmpty());
    const QString xml = folder.filePath("suite.xml");
    folder.writeFile("suite.xml",
                     "<file><ALL_INSTANCES><instance><start>12</start><end>20</end><code>Shot"
                     "</code></instance></ALL_INSTANCES></file>");
    const auto matches = [this] {
        return program->matchDesk().scan().rows.size();
    };
    const std::size_t before = matches();

    // The file chosen in the toolkit's file dialog, then the question, then the import.
    const auto importAnswering = [&](const char *answer) {
        QString asked;
        whenShown(QStringLiteral("import-video"), [answer, &asked](QWidget *box) {
            asked = static_cast<QMessageBox *>(box)->text();
            QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("import-video-")
                                                            + QString::fromLatin1(answer)),
                              Qt::LeftButton);
        });
        const auto takes = askWhichVideo(
            program->matchDesk(), program->context().settings(), xml, &program->window());
        EXPECT_TRUE(asked.startsWith("The times in suite.xml belong to which video?"))
            << asked.toStdString();
        EXPECT_TRUE(asked.contains("match25.mp4"));
        if (takes)
            QCoro::waitFor(program->matchDesk().importEditList(xml, *takes));
        return takes;
    };
    EXPECT_FALSE(importAnswering("cancel"));
    EXPECT_EQ(matches(), before) << "nothing was written before the answer";
    EXPECT_EQ(importAnswering("none"), EditListVideo::none);
    EXPECT_EQ(matches(), before + 1);
    // Taken without a video: the new match keeps none.
    bool found = false;
    for (const LibraryRow &row : program->matchDesk().scan().rows) {
        if (row.info.name != "suite")
            continue;
        found = true;
        EXPECT_TRUE(row.videoName.isEmpty());
    }
    EXPECT_TRUE(found);
}

} // namespace
