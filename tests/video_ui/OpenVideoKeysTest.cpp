// Ctrl+I and Ctrl+O open the video from the tagging page, pressed after a click as a user would;
// on a real display, where a click gives the window the keyboard.
#include "support/PageFixture.h"
#include "support/UiHelpers.h"

#include <QDialog>
#include <QTest>

namespace {

class OpenVideoKeys : public PageFixture
{};

TEST_F(OpenVideoKeys, CtrlIAndCtrlOAskForTheVideo)
{
    page->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page->window()));
    // A click on the toolbar's video name, which takes no focus itself, gives the page the keys.
    QTest::mouseClick(find("video-name"), Qt::LeftButton);
    for (const char key : {'i', 'o'}) {
        bool asked = false;
        whenShown(QStringLiteral("open-video-dialog"), [&asked](QWidget *dialog) {
            asked = true;
            static_cast<QDialog *>(dialog)->reject();
        });
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "the click gave the page the keyboard";
        QTest::keyClick(focus, key, Qt::ControlModifier);
        for (int i = 0; i < 100 && !asked; ++i)
            QTest::qWait(20);
        EXPECT_TRUE(asked) << "Ctrl+" << key;
    }
    EXPECT_TRUE(workspace->videoPath().isEmpty()) << "cancelled: nothing opened";
}

} // namespace
