// An edit list from another tool read and turned into a match, by the number of distinct codes it
// names: the cost must grow in step with the file, not faster.
#include "board/DefaultBoard.h"
#include "interchange/EditListXml.h"
#include "interchange/MatchEditList.h"

#include <benchmark/benchmark.h>

namespace {

// One instance per distinct code, each with a grouped label of its own.
QByteArray editList(int codes)
{
    QByteArray xml = "<file><ALL_INSTANCES>";
    for (int i = 0; i < codes; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<instance><start>" + n + "</start><end>" + QByteArray::number(i + 5)
               + "</end><code>Code " + n + "</code><label><group>Player</group><text>" + n
               + "</text></label></instance>";
    }
    return xml + "</ALL_INSTANCES></file>";
}

void importCodes(benchmark::State &state)
{
    const QByteArray xml = editList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto list = EditListXml::read(xml);
        const auto imported = MatchEditList::toMatch(list.value(), defaultBoard(), Micros{0});
        benchmark::DoNotOptimize(imported.events.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(importCodes)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
