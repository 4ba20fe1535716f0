// Recording while tagging, driven in the window as the analyst does: Record on the toolbar, a
// stream's address typed into the dialog, presses on the keyboard while the picture is live, a
// replay from the start, End back to the edge, another match refused meanwhile, and Stop on the
// same button: the MP4 is the video and every clip stays where it was. Then the Record dialog in
// both languages on a small screen.
#include "capture/LoopbackCamera.h"
#include "library/MatchDesk.h"
#include "support/ProgramWindow.h"
#include "support/UiHelpers.h"
#include "video/VideoSession.h"

#include <QComboBox>
#include <QCoroTask>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>
#include <set>

namespace {

class RecordWindow : public ProgramWindow
{
protected:
    template<class T = QWidget>
    T *find(const char *name)
    {
        return program->window().findChild<T *>(QString::fromLatin1(name));
    }
};

TEST_F(RecordWindow, RecordTagLiveReplayAndStopFromTheWindow)
{
    LoopbackCamera camera;
    bool typed = false;
    whenShown(QStringLiteral("record-dialog"), [&](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QRadioButton *>("record-from-address"), Qt::LeftButton);
        auto *address = dialog->findChild<QComboBox *>("record-address");
        QTest::mouseClick(address->lineEdit(), Qt::LeftButton);
        address->lineEdit()->selectAll();
        QTest::keyClicks(address->lineEdit(), camera.address());
        QTest::mouseClick(dialog->findChild<QPushButton *>("record-start"), Qt::LeftButton);
        typed = true;
    });
    auto *record = find<QToolButton>("record");
    ASSERT_NE(record, nullptr);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed; }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return workspace().videoPath().endsWith(QStringLiteral(".ts")); }, 20'000))
        << "the recording is the match's video";
    const QString growing = workspace().videoPath();
    auto *live = find<QPushButton>("clock-live");
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->isVisible(); }, 2000));
    EXPECT_EQ(record->text(), QStringLiteral("Stop recording"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace().videoSession()->isPlaying(); }, 10'000))
        << "it opens live, playing";

    // The library notes the growing recording once, not with every tick of its length.
    const QString libraryState = folder.filePath(QStringLiteral("matches/library.json"));
    std::set<std::filesystem::file_time_type> writes;
    for (int i = 0; i < 75; ++i) {
        std::error_code missing;
        writes.insert(std::filesystem::last_write_time(libraryState.toStdString(), missing));
        QTest::qWait(20);
    }
    EXPECT_LE(writes.size(), 2u) << "library.json rewritten while the recording grows";

    // Keys go to the window the dialog gave back: a press tags the picture on screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
    ASSERT_EQ(workspace().matchRegister().events().size(), 1u);
    const TagEventPtr clip = workspace().matchRegister().events().front();
    const Micros start = clip->start;
    const Micros end = clip->end;

    // Replay from the start while it records, then back to the edge.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return workspace().videoSession()->position() < std::chrono::seconds(1); }, 5000));
    QTest::qWait(1500);
    const Micros replayed = workspace().videoSession()->position();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return workspace().videoSession()->isPlaying()
                   && workspace().videoSession()->position() > replayed + std::chrono::seconds(2);
        },
        5000))
        << "End goes back to the edge and plays";

    // Another match while recording would leave the recording in the wrong match: refused.
    NewMatch other;
    other.name = QStringLiteral("Another match");
    EXPECT_FALSE(QCoro::waitFor(program->matchDesk().create(other)));
    EXPECT_EQ(workspace().videoPath(), growing);
    EXPECT_EQ(workspace().notices().text(Language::en),
              QStringLiteral("Stop the recording first: it is this match's video."));

    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return record->text() == QStringLiteral("Record"); }, 30'000))
        << "the button offers a new recording once this one is finished";
    EXPECT_TRUE(workspace().videoPath().endsWith(QStringLiteral(".mp4")))
        << "Stop leaves the MP4 as the video; "
        << workspace().notices().lastingText(Language::en).toStdString();
    EXPECT_FALSE(QFileInfo::exists(growing));
    EXPECT_FALSE(live->isVisible());
    ASSERT_EQ(workspace().matchRegister().events().size(), 1u);
    EXPECT_EQ(clip->start, start);
    EXPECT_EQ(clip->end, end);
    EXPECT_GT(playableSeconds(workspace().videoPath()), 4.0);
}

} // namespace
