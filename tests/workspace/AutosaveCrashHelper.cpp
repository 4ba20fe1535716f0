// Tags a match without pause and autosaves it, until the crash-safety test kills it.
//
// Default mode: prints "ready <events restored>" once the stored match was reopened, then
// "saved <events>" after every write that reached the disk.
//
// "--press-from-the-start": presses (and starts the clock) from its first moment on, while the
// stored match is still being reopened, and prints "press <id> <start in ms>" for every press the
// match took.
// It quits cleanly, saving on the way out, when a file named "quit-now" appears beside the match.
#include "app/AppFolder.h"
#include "app/StartDetached.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QFileInfo>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <string_view>

namespace {

constexpr int kAutosaveMs = 15;
constexpr int kPressMs = 4;
// Fast enough that a press a second old must be on disk, slow enough for a match of thousands.
constexpr int kPressingAutosaveMs = 250;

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
    QObject::connect(&workspace, &Workspace::saved, [&workspace] {
        std::printf("saved %lld\n", countEvents(workspace.savedText()));
        std::fflush(stdout);
    });
    workspace.toggleClock();
    workspace.autosave().start(kAutosaveMs);
    QObject::connect(&presses, &QTimer::timeout, &workspace, [&workspace] {
        workspace.pressButton(QStringLiteral("SHOT"));
    });
    presses.start(kPressMs);
}

// What an analyst does after a crash: keeps pressing while the window reopens the match.
void pressFromTheStart(Workspace &workspace, QTimer &presses, const QString &quitFile)
{
    workspace.autosave().start(kPressingAutosaveMs);
    QObject::connect(&presses, &QTimer::timeout, &workspace, [&workspace, quitFile] {
        if (QFileInfo::exists(quitFile)) {
            QCoreApplication::quit();
            return;
        }
        if (!workspace.isRunning())
            workspace.toggleClock();
        const auto before = workspace.matchRegister().nextId();
        workspace.pressButton(QStringLiteral("SHOT"));
        if (workspace.matchRegister().nextId() != before) {
            const TagEvent &made = *workspace.matchRegister().lastEvent();
            std::printf("press %lld %lld\n",
                        static_cast<long long>(made.id),
                        static_cast<long long>(toWholeMs(made.start)));
            std::fflush(stdout);
        }
    });
    presses.start(kPressMs);
    startDetached(workspace.reopenLastMatch());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const AppFolder folder = AppFolder::fromEnvironment();
    Workspace workspace(MatchStore(folder.filePath(QStringLiteral("match.json"))));
    QTimer presses;
    if (argc > 1 && std::string_view(argv[1]) == "--press-from-the-start")
        QTimer::singleShot(0, [&] {
            pressFromTheStart(workspace, presses, folder.filePath(QStringLiteral("quit-now")));
        });
    else
        QTimer::singleShot(0, [&] { run(workspace, presses); });
    return app.exec();
}
