// The running program with a long 1080p25 match video (several hundred MB) open and playing:
// its peak memory against a bare libmpv process with the same options on the same file, and how
// the window fares while that file opens. Each figure comes from fresh processes, three of each.
// Usage: bench_program [video]   (needs a display; `make bench` provides one)
#include "BareMpv.h"
#include "BenchSupport.h"
#include "WindowBenchApp.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Theme.h"
#include "program/Program.h"
#include "video/MediaLibrary.h"
#include "video/MpvBridge.h"
#include "video/MpvPlayer.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr int kPlayMs = 8000;

void playFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

struct OpenFigures
{
    qint64 openMs = 0;
    // The longest the UI thread went without running a 10 ms timer while the file opened.
    qint64 longestGapMs = 0;
};

OpenFigures openWatchingTheUiThread(Workspace &workspace, const QString &path)
{
    OpenFigures figures;
    QElapsedTimer sinceTick, opening;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.restart());
    });
    ticker.start(10);
    sinceTick.start();
    opening.start();
    QCoro::waitFor(workspace.loadVideo(path));
    figures.openMs = opening.elapsed();
    figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.elapsed());
    return figures;
}

// Prints the figures of a first and a second open (OpenFigures) and the peak resident memory in
// kB after playing.
int runWindow(int argc, char *argv[], const QString &path)
{
    WindowBenchApp app(argc, argv);
    if (!app.ready())
        return 1;
    QTemporaryDir appData;
    qputenv("APPDATA", appData.path().toUtf8());
    Program program(AppFolder::fromEnvironment());
    program.show();
    bool shown = false;
    QObject::connect(&program.window(), &MainWindow::firstFrameShown, [&shown] { shown = true; });
    while (!shown)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    playFor(500);
    const long windowAloneKb = peakRssKb();

    // The first open also creates the player and the OpenGL picture; a later one reuses them.
    const OpenFigures first = openWatchingTheUiThread(program.workspace(), path);
    if (program.workspace().videoPath() != path)
        return 1;
    program.workspace().toggleClock();
    playFor(kPlayMs);
    const long peakKb = peakRssKb();
    const long softwareOpenGlKb = residentKbOfLibraries({"libLLVM", "_dri.so", "libgallium"});
    const OpenFigures again = openWatchingTheUiThread(program.workspace(), path);
    std::printf("%lld %lld %lld %lld %ld %ld %ld\n",
                static_cast<long long>(first.openMs),
                static_cast<long long>(first.longestGapMs),
                static_cast<long long>(again.openMs),
                static_cast<long long>(again.longestGapMs),
                peakKb,
                windowAloneKb,
                softwareOpenGlKb);
    return 0;
}

int runHeadlessPlayer(int argc, char *argv[], const QString &path)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    auto player = std::move(MpvPlayer::create(MpvPlayer::Output::none)).value();
    MpvBridge bridge(*player);
    QCoro::waitFor(bridge.tune());
    QCoro::waitFor(player->open(path));
    player->play();
    playFor(kPlayMs);
    std::printf("%ld\n", peakRssKb());
    return 0;
}

int runBare(int argc, char *argv[], const QString &path)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    BareMpv bare(path);
    bare.play();
    playFor(kPlayMs);
    std::printf("%ld\n", peakRssKb());
    return 0;
}

// The numbers one child printed, from a fresh process each time; empty if it failed.
std::vector<double> child(const QString &mode, const QString &path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {mode, path});
    process.waitForFinished(120000);
    std::vector<double> numbers;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return numbers;
    // The program's own lines (the open's timing lines) come first; the figures are the last line.
    const QByteArray last = process.readAllStandardOutput().trimmed().split('\n').last();
    for (const QByteArray &word : last.simplified().split(' '))
        numbers.push_back(word.toDouble());
    return numbers;
}

// Column `index` of every run of one child, in MB when it is a memory figure.
struct Runs
{
    std::vector<std::vector<double>> rows;
    double median(std::size_t index, double scale = 1.0) const
    {
        std::vector<double> column;
        for (const auto &row : rows)
            column.push_back(row.at(index) * scale);
        return stats(column).median;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3) {
        const QString mode = QString::fromUtf8(argv[1]);
        const QString path = QString::fromUtf8(argv[2]);
        if (mode == QLatin1String("--window"))
            return runWindow(argc, argv, path);
        if (mode == QLatin1String("--player"))
            return runHeadlessPlayer(argc, argv, path);
        if (mode == QLatin1String("--bare"))
            return runBare(argc, argv, path);
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = argc > 1 ? QString::fromUtf8(argv[1]) : makeBenchVideo(dir, 30);
    std::printf("file: %s, %.0f MB\n",
                qPrintable(QFileInfo(path).fileName()),
                QFileInfo(path).size() / 1e6);
    Runs window, player, bare;
    for (int run = 0; run < kRuns; ++run) {
        for (auto [runs, mode, columns] : {std::tuple{&window, "--window", 7u},
                                           std::tuple{&player, "--player", 1u},
                                           std::tuple{&bare, "--bare", 1u}}) {
            auto numbers = child(QString::fromLatin1(mode), path);
            if (numbers.size() != columns) {
                std::printf("bench_program: the %s run failed\n", mode);
                return 1;
            }
            runs->rows.push_back(std::move(numbers));
        }
    }
    constexpr double kbToMb = 1.0 / 1024.0;
    std::printf("opening it in the window, median of %d: first open %.0f ms with the overlay up, "
                "the UI thread's longest pause meanwhile %.0f ms (creating the OpenGL picture); "
                "opening it again %.0f ms, longest pause %.0f ms\n",
                kRuns,
                window.median(0),
                window.median(1),
                window.median(2),
                window.median(3));
    const double program = window.median(4, kbToMb), bareMb = bare.median(0, kbToMb);
    const double softwareOpenGl = window.median(6, kbToMb);
    std::printf("peak RSS after %d s of playing, MB, median of %d: whole program %.0f (the window "
                "before any video %.0f; Mesa's software OpenGL libraries %.0f), headless player "
                "%.0f, bare libmpv %.0f; program minus bare %.0f, and without the software "
                "OpenGL %.0f\n",
                kPlayMs / 1000,
                kRuns,
                program,
                window.median(5, kbToMb),
                softwareOpenGl,
                player.median(0, kbToMb),
                bareMb,
                program - bareMb,
                program - bareMb - softwareOpenGl);
    return 0;
}
