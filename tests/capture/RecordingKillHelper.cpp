// Records the address it is given as the open match's video and tags along, until the test kills
// it: Kavrin at the moment of a crash. Prints "recording <file>" once the recording is the match's
// video, then "press <id>" for each press the match took.
#include "app/AppContext.h"
#include "app/StartDetached.h"
#include "capture/LiveRecording.h"
#include "export/FfmpegCutter.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

QCoro::Task<void> run(Workspace *workspace, LiveRecording *live, QString address, QString folder)
{
    co_await workspace->reopenLastMatch();
    workspace->autosave().start(200);
    const auto source = captureAddress(address);
    const auto started = co_await live->start(*source, folder);
    if (!started) {
        std::printf("failed %s\n", qPrintable(started.error()(Language::en)));
        std::fflush(stdout);
        QCoreApplication::exit(1);
        co_return;
    }
    std::printf("recording %s\n", qPrintable(live->growingFile()));
    std::fflush(stdout);
    workspace->toggleClock();
    auto *presses = new QTimer(workspace);
    QObject::connect(presses, &QTimer::timeout, workspace, [workspace] {
        const auto before = workspace->matchRegister().nextId();
        workspace->pressButton(QStringLiteral("SHOT"));
        if (workspace->matchRegister().nextId() != before) {
            std::printf("press %lld\n", static_cast<long long>(before));
            std::fflush(stdout);
        }
    });
    presses->start(400);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 2)
        return 2;
    AppContext context{AppFolder::fromEnvironment()};
    Workspace workspace(MatchStore(context.matchFilePath()));
    LiveRecording live(workspace, locateFfmpeg());
    const QString folder = context.folder().filePath(QStringLiteral("recordings"));
    startDetached(run(&workspace, &live, QString::fromLocal8Bit(argv[1]), folder));
    return app.exec();
}
