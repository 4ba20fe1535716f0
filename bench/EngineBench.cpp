// The tagging engine's costs that a live match feels: a press, the autosave snapshot, and undoing
// a reset of a full match.
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <clocale>

namespace {

// A workspace in a throwaway folder on a hand-moved clock, holding `events` SHOT clips.
class Match
{
public:
    explicit Match(int events)
        : m_workspace(MatchStore(m_dir.filePath("match.json")), [this] { return m_now; })
    {
        // Blocks until the reopening has finished, so the presses below meet a workspace that is
        // ready.
        QCoro::waitFor(m_workspace.reopenLastMatch());
        m_workspace.toggleClock();
        // Nobody is there to answer, so the reset prompt gets its yes at once.
        m_workspace.setPrompts({.confirmReset = [](int) {
            return true;
        }});
        for (int i = 0; i < events; ++i) {
            // Presses lie one second apart on the match clock, so 5,000 turns cover 5,000 s. Turns
            // 0, 3, 6 and so on press ATT, the others SHOT, and each turn then presses GOAL.
            m_now += Micros{1'000'000};
            m_workspace.pressButton(i % 3 == 0 ? QStringLiteral("ATT") : QStringLiteral("SHOT"));
            m_workspace.pressButton(QStringLiteral("GOAL"));
        }
    }

    Workspace &workspace() { return m_workspace; }
    void advance() { m_now += Micros{40'000}; }

private:
    // The order of these members matters: the workspace is built from a path in m_dir and its
    // clock reads m_now, so both must be constructed before it and destroyed after it.
    QTemporaryDir m_dir;
    Micros m_now{0};
    Workspace m_workspace;
};

void pressButtonWith5000Events(benchmark::State &state)
{
    Match match(5000);
    Workspace &workspace = match.workspace();
    for (auto _ : state) {
        match.advance();
        workspace.pressButton(QStringLiteral("SHOT"));
        state.PauseTiming();
        workspace.undo(); // keeps the match at 5,000 clips
        state.ResumeTiming();
    }
}
BENCHMARK(pressButtonWith5000Events)->Unit(benchmark::kMicrosecond);

void encodeSnapshotOf2000Events(benchmark::State &state)
{
    Match match(2000);
    for (auto _ : state) {
        match.advance();
        // DoNotOptimize keeps the compiler from dropping a result that nothing reads.
        benchmark::DoNotOptimize(match.workspace().encodeSnapshot());
    }
}
BENCHMARK(encodeSnapshotOf2000Events)->Unit(benchmark::kMillisecond);

void undoResetOf5000Events(benchmark::State &state)
{
    Match match(5000);
    Workspace &workspace = match.workspace();
    for (auto _ : state) {
        state.PauseTiming();
        // The reset is set-up and stays untimed; the timed undo brings the clips back, so each
        // round starts from the full match.
        workspace.resetMatch();
        state.ResumeTiming();
        workspace.undo();
    }
}
BENCHMARK(undoResetOf5000Events)->Unit(benchmark::kMillisecond);

void redoResetOf5000Events(benchmark::State &state)
{
    Match match(5000);
    Workspace &workspace = match.workspace();
    // Puts one reset on the history before the loop. Each round then undoes it untimed and redoes
    // it timed, ending in the reset state the next round needs.
    workspace.resetMatch();
    for (auto _ : state) {
        state.PauseTiming();
        workspace.undo();
        state.ResumeTiming();
        workspace.redo();
    }
}
BENCHMARK(redoResetOf5000Events)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Must follow the application object, which on Unix adopts the environment's locale.
    std::setlocale(LC_NUMERIC, "C");
    // Takes the benchmark library's own flags out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
