// What tagging feels in the window: painting the board, and one board key from the key event to
// the repainted board and clip list.
#include "app/AppContext.h"
#include "board/DefaultBoard.h"
#include "board/ui/BoardPainter.h"
#include "board/ui/BoardRenderer.h"
#include "board/ui/BoardView.h"
#include "workspace/Workspace.h"
#include "workspace/ui/ClipList.h"
#include "workspace/ui/WorkspacePage.h"

#include <QApplication>
#include <QCoroTask>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <clocale>

namespace {

// What the board view does on each repaint during a match: the still picture is kept, the flashing
// and running buttons and the counts are drawn over it.
void paintDefaultBoardAt1080p(benchmark::State &state)
{
    const Board board = defaultBoard();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    BoardRenderer renderer;
    int press = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        renderer.paint(painter,
                       QSizeF(1920, 1080),
                       1.0,
                       {board,
                        ++press % 2 ? QStringLiteral("SHOT") : QStringLiteral("GOAL"),
                        [](const QString &id) { return id == QLatin1String("ATT"); },
                        [press](const QString &) {
                            return press;
                        }});
    }
}
BENCHMARK(paintDefaultBoardAt1080p)->Unit(benchmark::kMillisecond);

// The whole board drawn from nothing, as after a resize or a board edit.
void paintDefaultBoardAt1080pFromScratch(benchmark::State &state)
{
    const Board board = defaultBoard();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const auto geometry = BoardGeometry::fit(QSizeF(1920, 1080));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setTransform(geometry.toWidget());
        paintBoard(painter,
                   {board,
                    QStringLiteral("SHOT"),
                    [](const QString &id) { return id == QLatin1String("ATT"); },
                    [](const QString &) {
                        return 12;
                    }});
    }
}
BENCHMARK(paintDefaultBoardAt1080pFromScratch)->Unit(benchmark::kMillisecond);

void boardKeyToRepaintWith1000Clips(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    AppContext context(AppFolder::fromEnvironment());
    Micros now{0};
    Workspace workspace(MatchStore(context.matchFilePath()), [&now] { return now; });
    QCoro::waitFor(workspace.reopenLastMatch());
    WorkspacePage page(workspace, context.settings());
    page.resize(1600, 900);
    page.show();
    workspace.toggleClock();
    for (int i = 0; i < 1000; ++i) {
        now += Micros{2'000'000};
        workspace.pressButton(QStringLiteral("SHOT"));
    }
    QApplication::processEvents();
    QKeyEvent keyDown(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
    for (auto _ : state) {
        now += Micros{40'000};
        QApplication::sendEvent(&page, &keyDown);
        // The repaint the key caused, drawn now rather than at the next frame.
        page.boardView()->repaint();
        page.clipList()->repaint();
    }
}
BENCHMARK(boardKeyToRepaintWith1000Clips)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
