// Drawings on the picture: each pointer move of a stroke repainted over a 1080p picture (the
// still's five drawings and the pen stroke growing under the pointer), and exporting a 10 s 1080p
// clip with one 3 s still against the same clip without it, alternately in one run. Usage:
// bench_stills [video]   (without a video, one is made with ffmpeg)
#include "BenchSupport.h"
#include "core/DrawingCache.h"
#include "core/DrawingPainter.h"
#include "export/ClipExporter.h"
#include "workspace/drawing/DrawingRoom.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <cstdio>

namespace {

using namespace std::chrono_literals;

std::vector<Drawing> aCoachsStill()
{
    Drawing text{Drawing::Shape::text, {{0.05, 0.05}}};
    text.text = QStringLiteral("Close this lane / Tutup jalur ini");
    return {Drawing{Drawing::Shape::curvedArrow, {{0.1, 0.8}, {0.3, 0.4}, {0.6, 0.5}}},
            Drawing{Drawing::Shape::ellipse, {{0.6, 0.6}, {0.7, 0.68}}},
            Drawing{Drawing::Shape::spotlight, {{0.4, 0.3}, {0.6, 0.6}}},
            Drawing{Drawing::Shape::zone, {{0.7, 0.1}, {0.95, 0.4}}},
            text};
}

void pointerMoves()
{
    QImage picture(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const std::vector<Drawing> stored = aCoachsStill();
    DrawingRoom room;
    room.setTool(DrawingTool::pen);
    room.beginStroke({0.2, 0.2});
    // As the view paints: the drawings left alone from their cache, the stroke anew.
    DrawingCache settled;
    const QRectF whole(0, 0, 1920, 1080);
    std::vector<double> ms;
    for (int move = 1; move <= 300; ++move) {
        QElapsedTimer timer;
        timer.start();
        const double t = move / 300.0;
        room.movePointer({0.2 + 0.6 * t, 0.2 + 0.3 * std::sin(t * 12.0)});
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        settled.paint(painter, whole, room.layered(stored));
        painter.end();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    const Stats figures = stats(ms);
    std::printf("a pointer move repainted over 1080p (5 drawings and a pen stroke of up to 300 "
                "points): median %.2f ms, p95 %.2f ms\n",
                figures.median,
                figures.p95);
}

ExportItem tenSecondClip(bool withStill)
{
    ExportItem item;
    item.number = 1;
    item.event.category = QStringLiteral("SHOT");
    item.event.start = 4s;
    item.event.end = 14s;
    item.fileStart = item.event.start;
    item.fileEnd = item.event.end;
    item.tagName = QStringLiteral("Shot");
    if (withStill)
        item.event.stills = {Still{8'040ms, 3s, aCoachsStill()}};
    return item;
}

QCoro::Task<double> exportMs(QString video, bool withStill)
{
    QTemporaryDir out;
    ClipExportRun run;
    run.videoPath = video;
    run.items = {tenSecondClip(withStill)};
    run.folder = out.filePath(QStringLiteral("clips"));
    run.texts = SheetTexts::in(Language::en);
    QElapsedTimer timer;
    timer.start();
    const ClipExportOutcome outcome = co_await runClipExport(run);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    co_return outcome.results.size() == 1 && outcome.results.front().ok ? ms : -1.0;
}

QCoro::Task<void> exportWithAndWithout(QString video)
{
    std::vector<double> plain, still;
    for (int run = 0; run < 3; ++run) {
        plain.push_back(co_await exportMs(video, false));
        still.push_back(co_await exportMs(video, true));
    }
    const double p = stats(plain).median;
    const double s = stats(still).median;
    std::printf("a 10 s 1080p clip exported: without a still median %.0f ms, with one 3 s still "
                "%.0f ms, ratio %.2f\n",
                p,
                s,
                s / p);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    pointerMoves();
    QTemporaryDir dir;
    QCoro::waitFor(exportWithAndWithout(benchVideo(dir)));
    return 0;
}
