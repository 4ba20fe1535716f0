// The match clock under the video as its time grows a digit: the label is held at its text's
// size between ticks, and must take the new size when the text gets longer or shorter.
#include "app/AppContext.h"
#include "app/Settings.h"
#include "support/TempAppFolder.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"

#include <QCoroTask>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ClockBarTime, TheWholeTimeShowsAsItGainsAndLosesDigits)
{
    TempAppFolder folder;
    AppContext context(folder.folder());
    context.settings().chooseLocale(Language::en);
    Micros now{0};
    Workspace workspace(MatchStore(context.matchFilePath()), [&now] { return now; });
    QCoro::waitFor(workspace.reopenLastMatch());
    WorkspacePage page(workspace, context.settings());
    page.resize(1400, 800);
    page.show();
    auto *time = page.findChild<QLabel *>(QStringLiteral("clock-time"));
    ASSERT_NE(time, nullptr);
    workspace.toggleClock();

    const struct
    {
        Micros at;
        const char *shown;
    } steps[] = {{9min + 59s + 900ms, "9:59.9"},
                 {10min, "10:00.0"},
                 {100min, "100:00.0"},
                 {100min + 500ms, "100:00.5"},
                 // Back to an earlier time, as a seek back in the video takes it.
                 {9min + 59s, "9:59.0"}};
    for (const auto &step : steps) {
        now = step.at;
        ASSERT_TRUE(QTest::qWaitFor([&] { return time->text() == step.shown; }))
            << step.shown << " but " << time->text().toStdString();
        QTest::qWait(50); // the layout that follows a new size
        // The text's own width: the label's size hint never drops below a size it was held at.
        const int textWidth = time->fontMetrics().horizontalAdvance(time->text());
        EXPECT_GE(time->width(), textWidth) << step.shown << " is cut";
        EXPECT_LE(time->width(), textWidth + 2) << step.shown << " leaves a gap";
    }
}
