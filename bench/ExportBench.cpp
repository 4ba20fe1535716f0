// The clip export: 20 exact 5 s cuts from a 1080p25 file, the whole run's wall time against the
// sum of the ffmpeg processes' own times, the UI thread's longest pause meanwhile, and building
// tags.xlsx for 1,000 clips.
// Usage: bench_export [video]   (without a video, one is made with ffmpeg in a temporary folder)
#include "BenchSupport.h"
#include "export/ClipExporter.h"
#include "export/ClipSheet.h"
#include "export/XlsxWriter.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

// Clips start `spacing` apart and last `length`, so they overlap whenever the spacing is the
// shorter: 8 s clips every 5 s share 3 s with the next.
std::vector<ExportItem> items(int count, Micros length, Micros spacing)
{
    std::vector<ExportItem> list;
    for (int i = 0; i < count; ++i) {
        ExportItem item;
        item.number = i + 1;
        item.event.category = QStringLiteral("SHOT");
        item.event.start = spacing * i;
        item.event.end = item.event.start + length;
        // The angle brackets and ampersand have to be escaped in XML, so each row includes that
        // work.
        item.event.note = QStringLiteral("Pivot late <back> & wide");
        // Cycles through -1, 0 and 1.
        item.event.rating = i % 3 - 1;
        item.tagName = QStringLiteral("Shot");
        item.labelIds = {QStringLiteral("GOAL"), QStringLiteral("SB")};
        item.labelNames = {QStringLiteral("Goal"), QStringLiteral("Kick in")};
        item.fileStart = item.event.start;
        item.fileEnd = item.event.end;
        list.push_back(std::move(item));
    }
    return list;
}

void sheetFor1000Clips()
{
    // Clips and file names are built once, outside the timing; only the rows and the workbook are
    // measured.
    const auto clips = items(1000, std::chrono::seconds(8), std::chrono::seconds(5));
    const QStringList names = clipFileNames(NamePattern{}, clips);
    std::vector<double> times;
    qsizetype bytes = 0;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer timer;
        timer.start();
        bytes = XlsxWriter::xlsx(clipSheetRows(clips, names, SheetTexts::in(Language::en))).size();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("tags.xlsx for 1,000 clips (rows, XML, stored ZIP): median %.2f ms, %lld bytes\n",
                stats(times).median,
                static_cast<long long>(bytes));
}

// The video path is taken by value because a coroutine can outlive its caller's argument; the copy
// lives in the coroutine's own frame.
QCoro::Task<void> exportOverhead(QString video)
{
    QTemporaryDir out;
    ClipExportRun run;
    run.videoPath = video;
    // The last of the 20 cuts starts at 19 x 0.7 = 13.3 s and ends at 18.3 s, inside the 20 s
    // generated picture.
    run.items = items(20, std::chrono::seconds(5), std::chrono::milliseconds(700));
    run.folder = out.filePath(QStringLiteral("clips"));
    run.texts = SheetTexts::in(Language::en);

    QElapsedTimer sinceTick, whole;
    qint64 longestGap = 0;
    QTimer ticker;
    // restart() returns the milliseconds since the previous tick. Ticks are due every 10 ms, so an
    // idle thread already shows gaps of about 10, and a blocked one shows the length of the block.
    QObject::connect(
        &ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticker.start(10);
    sinceTick.start();
    whole.start();
    // While this is suspended the event loop runs, and with it the ticker.
    const ClipExportOutcome outcome = co_await runClipExport(run);
    const double wall = whole.nsecsElapsed() / 1e6;
    ticker.stop();
    double ffmpeg = 0;
    int ok = 0;
    for (const CutResult &result : outcome.results) {
        ffmpeg += static_cast<double>(result.elapsed.count());
        ok += result.ok ? 1 : 0;
    }
    std::printf("20 exact 5 s cuts (%d ok): whole run %.0f ms, ffmpeg processes %.0f ms, our "
                "overhead %.2f %%; the UI thread's longest pause %lld ms\n",
                ok,
                wall,
                ffmpeg,
                (wall - ffmpeg) / ffmpeg * 100,
                static_cast<long long>(longestGap));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    sheetFor1000Clips();
    // Declared before the export and kept until main returns, so a generated video stays on disk
    // while it is being cut.
    QTemporaryDir dir;
    const QString video = argc > 1 ? QString::fromLocal8Bit(argv[1]) : makeBenchVideo(dir);
    // Runs the event loop until the export completes, which lets main wait for a coroutine.
    QCoro::waitFor(exportOverhead(video));
    return 0;
}
