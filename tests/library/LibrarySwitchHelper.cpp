// Tags two matches of the library, switching between them without pause, until the crash-safety
// test kills it. Match "A" gets only SHOT clips and match "B" only ATT clips, so a file holding
// the other's clips shows at once.
//
// Prints "ready" once the open match was reopened, then "switched <name>" after every switch.
#include "app/AppContext.h"
#include "app/StartDetached.h"
#include "library/MatchDesk.h"
#include "library/MatchLibrary.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QCoroTimer>
#include <QDateTime>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

constexpr int kAutosaveMs = 15;
constexpr int kPressMs = 3;
constexpr int kPressesPerSwitch = 6;

QString otherName(const MatchDesk &desk)
{
    return desk.openInfo().name == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
}

QCoro::Task<void> run(MatchDesk &desk, Workspace &workspace)
{
    co_await workspace.reopenLastMatch();
    if (desk.openInfo().name != QLatin1String("A") && desk.openInfo().name != QLatin1String("B")) {
        MatchInfo first = desk.openInfo();
        first.name = QStringLiteral("A");
        desk.setInfo(first);
        NewMatch second;
        second.name = QStringLiteral("B");
        second.date = QDate::currentDate();
        co_await desk.create(second);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    workspace.autosave().start(kAutosaveMs);
    for (;;) {
        for (int i = 0; i < kPressesPerSwitch; ++i) {
            if (!workspace.isRunning())
                workspace.toggleClock();
            workspace.pressButton(desk.openInfo().name == QLatin1String("A")
                                      ? QStringLiteral("SHOT")
                                      : QStringLiteral("ATT"));
            const std::chrono::milliseconds pause(kPressMs);
            co_await QCoro::sleepFor(pause);
        }
        const QString target = otherName(desk);
        for (const LibraryRow &row : desk.scan().rows) {
            if (row.info.name == target) {
                co_await desk.open(row.info.id);
                break;
            }
        }
        std::printf("switched %s\n", qPrintable(desk.openInfo().name));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    AppContext context(AppFolder::fromEnvironment());
    MatchLibrary library(context.matchesFolder(), MatchStore(context.matchFilePath()));
    library.settle(QDateTime::currentDateTime(), Language::en);
    Workspace workspace(MatchStore(context.matchFilePath()));
    MatchDesk desk(library, workspace, context.settings());
    QTimer::singleShot(0, [&] { startDetached(run(desk, workspace)); });
    return app.exec();
}
