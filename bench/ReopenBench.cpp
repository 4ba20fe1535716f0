// Reopening a very large saved match (190,000 clips, about 50 MB) in the real window: how soon the
// window is usable, how soon the clips are back, and the longest the UI thread stalled meanwhile.
// Each figure is the median of fresh processes. Usage: bench_reopen [tags]
#include "BenchSupport.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Theme.h"
#include "program/Program.h"
#include "support/LargeMatch.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kDefaultTags = 190'000;
// After the clips are back, the window keeps running this long: the first autosave ticks belong
// to the reopen's cost too.
constexpr int kAfterMs = 2500;

// One reopen in this process: prints "<window ms> <restored ms> <longest pause ms> <when that
// pause ended, in ms after the clips were back>".
int runOnce(int argc, char *argv[], const QString &appData, std::size_t tags)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Theme::apply(app);
    qputenv("APPDATA", appData.toUtf8());
    Program program(AppFolder::fromEnvironment());
    qint64 windowMs = -1;
    qint64 restoredMs = -1;
    qint64 longestGapMs = 0;
    qint64 longestGapEndMs = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 gap = sinceTick.restart();
        if (gap > longestGapMs) {
            longestGapMs = gap;
            longestGapEndMs = sinceStart.elapsed();
        }
    });
    QObject::connect(&program.window(), &MainWindow::firstFrameShown, [&] {
        windowMs = sinceStart.elapsed();
        sinceTick.start();
        ticker.start(10);
    });
    QObject::connect(&program.workspace(), &Workspace::changed, [&](Changes) {
        if (restoredMs < 0 && program.workspace().matchRegister().events().size() == tags)
            restoredMs = sinceStart.elapsed();
    });
    program.show();
    QElapsedTimer limit;
    limit.start();
    while ((restoredMs < 0 || sinceStart.elapsed() < restoredMs + kAfterMs)
           && limit.elapsed() < 120'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (restoredMs < 0)
        return 1;
    std::printf("%lld %lld %lld %lld\n",
                static_cast<long long>(windowMs),
                static_cast<long long>(restoredMs),
                static_cast<long long>(longestGapMs),
                static_cast<long long>(longestGapEndMs - restoredMs));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "--once")
        return runOnce(argc, argv, QString::fromUtf8(argv[2]), std::stoul(argv[3]));

    QCoreApplication app(argc, argv);
    const int tags = argc > 1 ? std::atoi(argv[1]) : kDefaultTags;
    const std::string text = largeMatchText(tags);
    std::printf("match: %d tags, %.0f MB\n", tags, static_cast<double>(text.size()) / 1e6);
    std::vector<double> window, restored, pause, pauseEnd;
    for (int run = 0; run < kRuns; ++run) {
        QTemporaryDir appData;
        QDir(appData.path()).mkpath(QStringLiteral("Kavrin"));
        QFile file(appData.filePath(QStringLiteral("Kavrin/match.json")));
        if (!file.open(QIODevice::WriteOnly)
            || file.write(text.data(), static_cast<qint64>(text.size()))
                   != static_cast<qint64>(text.size()))
            return 1;
        file.close();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--once"), appData.path(), QString::number(tags)});
        child.waitForFinished(180'000);
        const QList<QByteArray> words
            = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (child.exitCode() != 0 || words.size() != 4) {
            std::printf("bench_reopen: run %d failed\n", run);
            return 1;
        }
        window.push_back(words[0].toDouble());
        restored.push_back(words[1].toDouble());
        pause.push_back(words[2].toDouble());
        pauseEnd.push_back(words[3].toDouble());
    }
    std::printf(
        "reopening it, median of %d fresh starts: window usable after %.0f ms, clips back "
        "after %.0f ms, the UI thread's longest pause %.0f ms (p95 %.0f ms), ending %.0f ms "
        "after the clips were back\n",
        kRuns,
        stats(window).median,
        stats(restored).median,
        stats(pause).median,
        stats(pause).p95,
        stats(pauseEnd).median);
    return 0;
}
