// Tags a match without pause and autosaves it often, until the crash-safety test kills it.
// Prints "ready <events restored>" once the stored match was reopened, then "saved <events>"
// after every write that reached the disk.
#include "app/AppFolder.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <string_view>

namespace {

constexpr int kAutosaveMs = 15;
constexpr int kPressMs = 4;

long long countEvents(std::string_view text)
{
    long long count = 0;
    for (auto at = text.find("\"startMs\""); at != std::string_view::npos;
         at = text.find("\"startMs\"", at + 1))
        ++count;
    return count;
}

QCoro::Task<void> run(Workspace &workspace, QTimer &presses)
{
    co_await workspace.reopenLastMatch();
    std::printf("ready %zu\n", workspace.matchRegister().events().size());
    std::fflush(stdout);
    QObject::connect(&workspace.autosave(), &Autosave::saved, [&workspace] {
        std::printf("saved %lld\n", countEvents(workspace.autosave().lastSavedText()));
        std::fflush(stdout);
    });
    workspace.toggleClock();
    workspace.autosave().start(kAutosaveMs);
    QObject::connect(&presses, &QTimer::timeout, &workspace, [&workspace] {
        workspace.pressButton(QStringLiteral("SHOT"));
    });
    presses.start(kPressMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Workspace workspace(
        MatchStore(AppFolder::fromEnvironment().filePath(QStringLiteral("match.json"))));
    QTimer presses;
    QTimer::singleShot(0, [&] { run(workspace, presses); });
    return app.exec();
}
