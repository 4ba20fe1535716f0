#include "app/ui/MainWindow.h"
#include "app/ui/Theme.h"
#include "program/Program.h"
#include "video/MediaLibrary.h"

#include <QApplication>
#include <QElapsedTimer>

#include <clocale>
#include <cstdio>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    // The application object sets LC_NUMERIC from the environment; number parsing in our
    // libraries and in libmpv expects the C locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Kavrin"));
    if (const auto media = initialiseMediaLibrary(); !media) {
        std::fprintf(stderr,
                     "Kavrin: the media player library could not start: %s\n",
                     qPrintable(media.error()));
        return 1;
    }
    Theme::apply(app);

    Program program(AppFolder::fromEnvironment());
    if (qEnvironmentVariableIsSet("KAVRIN_REPORT_STARTUP")) {
        QObject::connect(&program.window(), &MainWindow::firstFrameShown, [&sinceStart] {
            std::printf("Kavrin: first frame after %lld ms\n",
                        static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
        });
    }
    program.show();
    return app.exec();
}
