// Reading one typical row operation typed by a student, as the practice's operation line reads
// it on every Enter: an addition of a multiple, a swap and a scaling by a fraction, each within
// a limit of one microsecond of thread CPU time.

#include "engine/practice/operation_reader.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

void ReadOperation(benchmark::State& state, const char* text) {
    if (engine::practice::readOperations(text, 3).operations.size() != 1) {
        throw std::logic_error(std::string("not one operation: ") + text);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::practice::readOperations(text, 3));
    }
}

BENCHMARK_CAPTURE(ReadOperation, addMultiple, "R2 -> R2 - 3R1");
BENCHMARK_CAPTURE(ReadOperation, swap, "R1 <-> R3");
BENCHMARK_CAPTURE(ReadOperation, scaleByHalf, "R1 -> (1/2)R1");

} // namespace

int main(int argc, char** argv) {
    constexpr double microsecond = 1e-3; // in milliseconds
    return bench::runWithRatios(
        argc, argv, {},
        {
            {"ReadOperation/addMultiple", microsecond, bench::Clock::threadCpu},
            {"ReadOperation/swap", microsecond, bench::Clock::threadCpu},
            {"ReadOperation/scaleByHalf", microsecond, bench::Clock::threadCpu},
        });
}
