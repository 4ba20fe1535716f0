// The update bar on a real updater that checked a loopback server.
#include "update/ui/UpdateBanner.h"
#include "app/AppContext.h"
#include "app/UpdaterHooks.h"
#include "support/TempAppFolder.h"
#include "update/UpdateFixture.h"

#include <QCoroTask>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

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
    auto &banner = *new UpdateBanner(*u, context.settings(), &window);
    window.resize(1200, 60);
    window.show();
    EXPECT_FALSE(banner.isVisible()) << "nothing found yet";

    QCoro::waitFor(u->checkForUpdate());
    ASSERT_TRUE(banner.isVisible());
    EXPECT_TRUE(banner.text().startsWith("Kavrin 0.1.7 is available ("))
        << banner.text().toStdString();
    EXPECT_FALSE(banner.findChild<QPushButton *>("update-manual")) << "no page in this build";

    const auto running = UpdaterHooks::addRunningQuery([] { return true; });
    QTest::mouseClick(banner.findChild<QPushButton *>("update-now"), Qt::LeftButton);
    UpdaterHooks::removeRunningQuery(running);
    EXPECT_EQ(banner.text(), "Stop the match clock first, then update.");
    ASSERT_TRUE(banner.findChild<QPushButton *>("update-now"));

    context.settings().chooseLocale(Language::id);
    EXPECT_EQ(banner.text(), "Hentikan jam pertandingan dulu, lalu perbarui.");

    QTest::mouseClick(banner.findChild<QPushButton *>("update-later"), Qt::LeftButton);
    EXPECT_FALSE(banner.isVisible());
    QCoro::waitFor(u->checkForUpdate());
    EXPECT_FALSE(banner.isVisible()) << "Later holds for the rest of the run";
}

} // namespace
