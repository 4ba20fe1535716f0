/*
 * Chooses from the command line between a benchmark, an interchange command, a version line and
 * the windowed program. The first three return before a QApplication is created, so they need no
 * display. The windowed path starts the media library, claims the application folder for this
 * process, and only then builds the program and enters the event loop.
 */
#include "app/UpdaterHooks.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Theme.h"
#include "program/InterchangeCommand.h"
#include "program/Program.h"
#include "program/SingleInstance.h"
#include "techtest/CommandLineBench.h"
#include "update/Updater.h"
#include "video/MediaLibrary.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

// The application object sets LC_NUMERIC from the environment; number parsing in our libraries
// and in libmpv expects the C locale.
bool startMediaLibrary()
{
    // Has to run after the application object is constructed, which would otherwise overwrite it,
    // and before the media library starts. Both callers keep that order.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("Kavrin"));
    if (const auto media = initialiseMediaLibrary(); !media) {
        std::fprintf(stderr,
                     "Kavrin: the media player library could not start: %s\n",
                     qPrintable(media.error()));
        return false;
    }
    return true;
}

// Without a window, so that it runs where there is no display.
int runBenchmark(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!startMediaLibrary())
        return 1;
    // The benchmark is a coroutine: waitFor spins an event loop until it finishes, and its result
    // becomes the exit code.
    return QCoro::waitFor(CommandLineBench::run(QCoreApplication::arguments(), stdout, stderr));
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // The raw arguments are examined here because the kind of application object to create depends
    // on the answer.
    if (CommandLineBench::requested(QStringList(argv, argv + argc)))
        return runBenchmark(argc, argv);
    if (InterchangeCommand::requested(QStringList(argv, argv + argc))) {
        QCoreApplication app(argc, argv);
        // This path does not go through startMediaLibrary(), so it sets the number locale itself.
        std::setlocale(LC_NUMERIC, "C");
        return InterchangeCommand::run(QCoreApplication::arguments(), stdout, stderr);
    }
    // Asked by an update, before it keeps the new program, that the program starts at all.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        const QString line = Updater::versionLine(Updater::builtInSettings({}, {}).currentVersion);
        std::printf("%s\n", line.toUtf8().constData());
        return 0;
    }

    QApplication app(argc, argv);
    if (!startMediaLibrary())
        return 1;
    Theme::apply(app);

    const AppFolder folder = AppFolder::fromEnvironment();
    SingleInstance instance(folder.path());
    const bool restarted = argc > 1 && std::strcmp(argv[1], UpdaterHooks::kRestartedArgument) == 0;
    // Claimed before Program is built, so a second start on the same folder ends here without
    // constructing one. It exits with 0, since handing over to the open window counts as success.
    if (!instance.claim(restarted)) {
        std::printf("Kavrin: already open on %s; that window was brought to the front.\n",
                    qPrintable(QDir::toNativeSeparators(folder.path())));
        return 0;
    }
    Program program(folder);
    // The window is the connection's context object, so the lambda is disconnected once the window
    // is destroyed.
    QObject::connect(&instance, &SingleInstance::anotherStartAsked, &program.window(), [&program] {
        MainWindow &window = program.window();
        if (window.isMinimized())
            window.showMaximized();
        window.raise();
        window.activateWindow();
        std::printf("Kavrin: another start was asked to come to the front\n");
        // Output to a pipe or file is buffered, so without the flush this line could stay unseen
        // until the program exits.
        std::fflush(stdout);
    });
    if (qEnvironmentVariableIsSet("KAVRIN_REPORT_STARTUP")) {
        // Connected before show() so that the first frame cannot be missed. The time counts from
        // the start of main, and the timer captured by reference lives until main returns.
        QObject::connect(&program.window(), &MainWindow::firstFrameShown, [&sinceStart] {
            std::printf("Kavrin: first frame after %lld ms\n",
                        static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
        });
    }
    program.show();
    return app.exec();
}
