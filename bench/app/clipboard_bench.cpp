// Reading a pasted block takes time in proportion to its text's length. Two shapes, each at two
// sizes four times apart: one line of tabs and as many lines of one cell (the 18 KB block at
// 6,000, which spans 6,001 x 6,001 cells), and lines of quoted fields holding doubled quotes and
// line breaks. The larger's thread CPU time over the smaller's is near 4 when reading is linear;
// building every row as wide as the widest would make it 16.

#include "app/commands/clipboard.h"
#include "app/sheet/clipboard_block.h"
#include "ratio_report.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

QString tabLineThenCells(int lines) {
    return QString("\t").repeated(lines) + "\n" + QString("1\n").repeated(lines);
}

QString quotedRows(int lines) {
    return QString("\"a\"\"b\";\"c\nd\";3\n").repeated(lines);
}

void parse(benchmark::State& state, const QString& text) {
    for (auto _ : state) {
        const app::CellBlock block = app::parseCellBlock(text, u'.', app::sheetCells);
        benchmark::DoNotOptimize(block.size);
    }
    state.SetItemsProcessed(state.iterations() * text.size()); // characters
}

void ParseTabLineThenCells(benchmark::State& state) {
    parse(state, tabLineThenCells(static_cast<int>(state.range(0))));
}

void ParseQuotedRows(benchmark::State& state) {
    parse(state, quotedRows(static_cast<int>(state.range(0))));
}

BENCHMARK(ParseTabLineThenCells)->Arg(6000)->Arg(24000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseQuotedRows)->Arg(6000)->Arg(24000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {
            {"ParseTabLineThenCells/24000", "ParseTabLineThenCells/6000", 5.0,
             bench::Clock::threadCpu},
            {"ParseQuotedRows/24000", "ParseQuotedRows/6000", 5.0, bench::Clock::threadCpu},
        });
}
