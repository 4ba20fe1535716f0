#include "app/AppContext.h"
#include "core/MatchStore.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

// Until the window exists, a start runs the start-up sequence, reopens the last match headless
// and reports what it found.
QCoro::Task<void> reportLastMatch(AppContext &context)
{
    Workspace workspace(MatchStore(context.matchFilePath()));
    co_await workspace.reopenLastMatch();
    const Language language = context.settings().locale();
    std::printf("Kavrin: application folder %s, language %s\n",
                qPrintable(context.folder().path()),
                qPrintable(languageCode(language)));
    const QString notice = workspace.notices().text(language);
    std::printf("Kavrin: %s\n", notice.isEmpty() ? "no saved match with tags" : qPrintable(notice));
    workspace.close();
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The application object sets LC_NUMERIC from the environment; number parsing in our
    // libraries expects the C locale.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("Kavrin"));

    AppContext context(AppFolder::fromEnvironment());
    QTimer::singleShot(0, [&context] { reportLastMatch(context); });
    return app.exec();
}
