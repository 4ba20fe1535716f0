#include "app/AppContext.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Shell.h"
#include "app/ui/Theme.h"
#include "core/MatchStore.h"
#include "video/MediaLibrary.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WindowLifecycle.h"
#include "workspace/ui/WorkspacePage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <clocale>
#include <cstdio>

namespace {
// The technical test pages arrive as pages 1 to 3; until then the tagging page is the only one.
constexpr Tr kTaggingTitle{"Tagging", "Tagging"};
constexpr Tr kTaggingDescription{
    "Tag a whole match on the keyboard with no video at all.",
    "Tag satu pertandingan penuh lewat keyboard tanpa video sama sekali."};

int requestedPage()
{
    bool ok = false;
    const int page = qEnvironmentVariableIntValue("KAVRIN_PAGE", &ok);
    return ok ? page : 0;
}
} // namespace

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

    AppContext context(AppFolder::fromEnvironment());
    auto workspace = std::make_unique<Workspace>(MatchStore(context.matchFilePath()));
    auto *page = new WorkspacePage(*workspace, context.settings());
    auto *shell = new Shell(
        context.settings(), {{page, kTaggingTitle, kTaggingDescription}}, requestedPage());
    auto window = std::make_unique<MainWindow>(shell);

    wireWindowLifecycle(*window, *workspace);
    if (qEnvironmentVariableIsSet("KAVRIN_REPORT_STARTUP")) {
        QObject::connect(window.get(), &MainWindow::firstFrameShown, [&sinceStart] {
            std::printf("Kavrin: first frame after %lld ms\n",
                        static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
        });
    }
    // A tagging session wants the whole screen.
    window->setGeometry(window->screen()->availableGeometry());
    window->showMaximized();
    page->setFocus();
    const int code = app.exec();
    workspace->close();
    window.reset();
    workspace.reset();
    return code;
}
