// The update bar on a real updater that checked a loopback server.
#include "update/ui/UpdateBanner.h"
#include "app/AppContext.h"
#include "app/UpdaterHooks.h"
#include "support/TempAppFolder.h"
#include "support/UiHelpers.h"
#include "update/UpdateFixture.h"

#include <QCoroTask>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

// Members are built in the order they are declared, so the folder has to come before the context
// that takes its path. They are destroyed in reverse, the context first.
class UpdateBannerTest : public UpdateFixture
{
protected:
    TempAppFolder folder;
    AppContext context{folder.folder()};
};

TEST_F(UpdateBannerTest, OffersTheVersionAsksToStopTheClockAndStaysAwayAfterLater)
{
    context.settings().chooseLocale(Language::en);
    publish("0.1.7");
    auto u = updater();
    QWidget window; // the bar lives inside the window, which is shown
    // The window is the bar's parent and deletes it. As the window is declared after the updater,
    // the bar is gone before the updater it refers to.
    auto &banner = *new UpdateBanner(*u, context.settings(), &window);
    window.resize(1200, 60);
    window.show();
    EXPECT_FALSE(banner.isVisible()) << "nothing found yet";

    // Runs the event loop until the check has finished, so the bar can be examined straight
    // afterwards.
    QCoro::waitFor(u->checkForUpdate());
    ASSERT_TRUE(banner.isVisible());
    EXPECT_TRUE(banner.text().startsWith("Kavrin 0.1.7 is available ("))
        << banner.text().toStdString();
    EXPECT_FALSE(banner.findChild<QPushButton *>("update-manual")) << "no page in this build";

    // The query reports a running match for just this one click. It is removed again at once, and
    // the message still has to be there afterwards.
    const auto running = UpdaterHooks::addRunningQuery([] { return true; });
    QTest::mouseClick(banner.findChild<QPushButton *>("update-now"), Qt::LeftButton);
    UpdaterHooks::removeRunningQuery(running);
    EXPECT_EQ(banner.text(), "Stop the match clock first, then update.");
    ASSERT_TRUE(banner.findChild<QPushButton *>("update-now"));

    // The bar is already showing its message, so this checks that a text on screen is translated
    // again, not just new ones.
    context.settings().chooseLocale(Language::id);
    EXPECT_EQ(banner.text(), "Hentikan jam pertandingan dulu, lalu perbarui.");

    QTest::mouseClick(banner.findChild<QPushButton *>("update-later"), Qt::LeftButton);
    EXPECT_FALSE(banner.isVisible());
    // The server still offers 0.1.7, so this second check finds the same version again and must
    // not bring the bar back.
    QCoro::waitFor(u->checkForUpdate());
    EXPECT_FALSE(banner.isVisible()) << "Later holds for the rest of the run";
}

TEST_F(UpdateBannerTest, TheReleaseNotesOpenFromWhatsNewAndAFailedBarCanBePutAway)
{
    context.settings().chooseLocale(Language::en);
    writeAll(dir.filePath("install/bin/app"), "old program");
    // The line break in the notes has to reach the dialog unchanged.
    publish("0.1.7", "linux", "Faster seeks.\nGrey buttons keep their tags.");
    auto u = updater();
    QWidget window;
    auto &banner = *new UpdateBanner(*u, context.settings(), &window);
    window.resize(1200, 60);
    window.show();
    QCoro::waitFor(u->checkForUpdate());
    auto *whatsNew = banner.findChild<QPushButton *>("update-whats-new");
    ASSERT_NE(whatsNew, nullptr);
    EXPECT_EQ(whatsNew->text(), "What's new");
    QString title;
    QString notes;
    // Registered before the click that opens the dialog. Title and text are copied out while it is
    // open, then it is accepted from inside the callback.
    whenShown(QStringLiteral("update-whats-new-dialog"), [&](QWidget *dialog) {
        title = dialog->windowTitle();
        // The lookup by name hands over a plain QWidget, so the cast relies on the dialog being a
        // QMessageBox.
        notes = static_cast<QMessageBox *>(dialog)->text();
        static_cast<QMessageBox *>(dialog)->accept();
    });
    QTest::mouseClick(whatsNew, Qt::LeftButton);
    EXPECT_EQ(title, "What's new in Kavrin 0.1.7");
    EXPECT_EQ(notes, "Faster seeks.\nGrey buttons keep their tags.");

    // The server goes away for good: the install fails, and the bar still offers Later.
    server.failuresLeft = 1000;
    // A thousand failures are far more than the retries can use up, so the install ends in the
    // failed stage.
    QCoro::waitFor(u->installUpdate());
    ASSERT_EQ(u->stage(), UpdateStage::failed);
    // Looked up after the failure, so it is the button the failed bar offers.
    auto *later = banner.findChild<QPushButton *>("update-later");
    ASSERT_NE(later, nullptr);
    QTest::mouseClick(later, Qt::LeftButton);
    EXPECT_FALSE(banner.isVisible());
}

} // namespace
