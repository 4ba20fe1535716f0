// What tagging feels in the window: painting the board, and one board key from the key event to
// the repainted board and clip list.
#include "app/AppContext.h"
#include "board/DefaultBoard.h"
#include "board/ui/BoardPainter.h"
#include "board/ui/BoardRenderer.h"
#include "board/ui/BoardView.h"
#include "core/MatchRegister.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"
#include "workspace/ui/clips/ClipList.h"
#include "workspace/ui/timeline/TimelineCanvas.h"
#include "workspace/ui/timeline/TimelinePainter.h"
#include "workspace/ui/timeline/TimelinePane.h"

#include <QApplication>
#include <QCoroTask>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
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

// A reopened workspace in a fresh application folder, on a clock the benchmark moves by hand.
struct ManualClockWorkspace
{
    ManualClockWorkspace()
        : context([this] {
            qputenv("APPDATA", dir.path().toUtf8());
            return AppFolder::fromEnvironment();
        }())
        , workspace(MatchStore(context.matchFilePath()), [this] { return now; })
    {
        QCoro::waitFor(workspace.reopenLastMatch());
    }

    QTemporaryDir dir;
    AppContext context;
    Micros now{0};
    Workspace workspace;
};

void boardKeyToRepaintWith1000Clips(benchmark::State &state)
{
    ManualClockWorkspace bench;
    Micros &now = bench.now;
    Workspace &workspace = bench.workspace;
    AppContext &context = bench.context;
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

// One pointer move while dragging a clip's body on the real timeline of the whole page, in a match
// of 300 clips: the move, and the repaint of what it changed.
void trimDragPointerMoveWith300Clips(benchmark::State &state)
{
    ManualClockWorkspace bench;
    Micros &now = bench.now;
    Workspace &workspace = bench.workspace;
    WorkspacePage page(workspace, bench.context.settings());
    page.resize(1600, 900);
    page.show();
    workspace.toggleClock();
    for (int i = 0; i < 300; ++i) {
        now += Micros{18'000'000};
        workspace.pressButton(i % 3 ? QStringLiteral("SHOT") : QStringLiteral("GOAL"));
    }
    workspace.toggleClock();
    QApplication::processEvents();
    auto *canvas = page.findChild<TimelineCanvas *>(QStringLiteral("timeline-canvas"));
    // The first clip, held by its middle in a window of a minute.
    const TagEventPtr clip = workspace.matchRegister().events().front();
    const double middle = (clip->start + clip->end).count() / 2e6;
    workspace.setTimelineWindow(middle - 30, 60);
    canvas->repaint();
    const double laneWidth = TimelineLayout::laneWidth(canvas->size());
    const QPointF grab(Timeline::kLabelWidth + laneWidth / 2,
                       TimelineLayout::lanesTop() + Timeline::kLaneHeight / 2);
    auto send = [canvas](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    int step = 0;
    // The first few pixels only decide that the drag is sideways.
    send(QEvent::MouseMove, grab + QPointF(12, 0), Qt::LeftButton);
    for (auto _ : state) {
        // Back and forth over 40 px, so every move changes the clip's times.
        const double dx = 4.0 + (step++ % 10) * 4.0;
        send(QEvent::MouseMove, grab + QPointF(dx, 0), Qt::LeftButton);
        canvas->repaint();
    }
    if (!workspace.liveTrim())
        state.SkipWithError("the pointer did not hold a clip");
    send(QEvent::MouseButtonRelease, grab, Qt::NoButton);
}
BENCHMARK(trimDragPointerMoveWith300Clips)->Unit(benchmark::kMillisecond);

// A board with eight TAG buttons and a 90-minute match of 3,000 clips spread over their lanes.
struct BusyMatch
{
    BusyMatch()
        : board(eightLanes())
        , matchRegister(board)
    {
        QStringList tags;
        for (const ButtonDef &button : board.buttons) {
            if (button.kind == ButtonKind::category && button.mode == CaptureMode::automatic)
                tags << button.id;
        }
        for (int i = 0; i < 3000; ++i)
            matchRegister.press(tags[i % tags.size()],
                                Micros{static_cast<std::int64_t>((6 + i * 1.79) * 1e6)});
    }
    static Board eightLanes()
    {
        Board board = defaultBoard();
        const ButtonDef shot = *findButton(board, QStringLiteral("SHOT"));
        for (int i = 2; i <= 5; ++i) {
            ButtonDef copy = shot;
            copy.id = QStringLiteral("SHOT%1").arg(i);
            copy.name = QStringLiteral("Shot %1").arg(i);
            copy.key.reset();
            board.buttons.push_back(copy);
        }
        return board;
    }
    Board board;
    MatchRegister matchRegister;
};

void paintTimeline1600(benchmark::State &state, double span)
{
    const BusyMatch match;
    const QSizeF size(
        1600, Timeline::kRulerHeight + 8 * Timeline::kLaneHeight + Timeline::Overview::kHeight);
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    const Micros now{45 * 60 * 1'000'000LL};
    for (auto _ : state) {
        // What one repaint does: the frame is rebuilt from the register, then painted.
        const Timeline::Frame frame = Timeline::buildFrame(
            match.board, match.matchRegister, {span > 600 ? 0 : 2700 - span / 2, span, 1390}, now);
        TimelinePicture picture;
        picture.frame = &frame;
        picture.board = &match.board;
        picture.size = size;
        picture.overview = Timeline::Overview::compute(1382, 5400, frame.window.start, span, 2700);
        QPainter painter(&image);
        paintTimeline(painter, picture);
    }
}
void paintTimelineFitToMatch(benchmark::State &state)
{
    paintTimeline1600(state, 5400);
}
BENCHMARK(paintTimelineFitToMatch)->Unit(benchmark::kMillisecond);
void paintTimeline60Seconds(benchmark::State &state)
{
    paintTimeline1600(state, 60);
}
BENCHMARK(paintTimeline60Seconds)->Unit(benchmark::kMillisecond);

// One pointer move over the lanes of the real timeline widget: finding the lane and the clip zone
// under it among 3,000 clips in a fit-to-match window, and the cursor that follows.
void pointerMoveOverTimelineWith3000Clips(benchmark::State &state)
{
    ManualClockWorkspace bench;
    Micros &now = bench.now;
    Workspace &workspace = bench.workspace;
    AppContext &context = bench.context;
    workspace.setBoard(BusyMatch::eightLanes());
    workspace.toggleClock();
    for (int i = 0; i < 3000; ++i) {
        now = Micros{static_cast<std::int64_t>((6 + i * 1.79) * 1e6)};
        workspace.pressButton(i % 2 ? QStringLiteral("SHOT") : QStringLiteral("SHOT3"));
    }
    workspace.toggleClock();
    TimelinePane pane(workspace, context.settings());
    pane.resize(1600, 300);
    pane.show();
    workspace.zoomFit();
    pane.canvas()->repaint();
    int step = 0;
    for (auto _ : state) {
        const QPointF at(210 + (step++ * 37) % 1390, Timeline::kRulerHeight + 11);
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pane.canvas(), &move);
    }
}
BENCHMARK(pointerMoveOverTimelineWith3000Clips)->Unit(benchmark::kMicrosecond);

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
