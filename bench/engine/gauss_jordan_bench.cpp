// The exact elimination on n x n systems of each sheet kind, beside the plainest exact route
// with FLINT's own rational reduction, fmpq_mat_rref: the shortest decimals as rationals,
// fmpq_mat_rref, and each entry rounded to nearest. Both start from the same doubles and leave
// doubles; the elimination refills its model every iteration, since it reduces it in place.

#include "bench_sheets.h"
#include "engine/gauss_jordan.h"
#include "exact_floor.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<engine::poleR2> systemsOf(bench::SheetKind kind, int n) {
    std::vector<engine::poleR2> systems;
    for (const bench::SheetTexts& sheet : bench::sheetsOf(kind, n)) {
        systems.push_back(bench::valuesOf(sheet));
    }
    return systems;
}

void Eliminate(benchmark::State& state, bench::SheetKind kind, int n) {
    const std::vector<engine::poleR2> systems = systemsOf(kind, n);
    engine::EquationModel model;
    model.numRows = static_cast<std::uint8_t>(n);
    model.numCols = static_cast<std::uint8_t>(n);
    std::size_t next = 0;
    for (auto _ : state) {
        model.matrix = systems[next];
        next = (next + 1) % systems.size();
        engine::eliminate(model);
        benchmark::DoNotOptimize(model.solution.data());
    }
    if (model.noSolution) {
        state.SkipWithError("a benchmark system has no solution");
    }
}

void FmpqMatRref(benchmark::State& state, bench::SheetKind kind, int n) {
    const std::vector<engine::poleR2> systems = systemsOf(kind, n);
    engine::poleR2 result(n, engine::poleR(n + 1));
    std::size_t next = 0;
    for (auto _ : state) {
        const engine::poleR2& system = systems[next];
        next = (next + 1) % systems.size();
        bench::RationalMatrix exact(n, n + 1);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j <= n; ++j) {
                bench::setShortestDecimal(exact.at(i, j), system[i][j]);
            }
        }
        fmpq_mat_rref(exact.get(), exact.get());
        bench::NearestRounding nearest;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j <= n; ++j) {
                result[i][j] = nearest(exact.at(i, j));
            }
        }
        benchmark::DoNotOptimize(result.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<bench::RatioTarget> targets;
    for (const bench::SheetKind kind : bench::sheetKinds) {
        for (const int n : {5, 20}) {
            const std::string suffix =
                std::string("/") + bench::nameOf(kind) + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(("Eliminate" + suffix).c_str(), Eliminate, kind, n);
            benchmark::RegisterBenchmark(("FmpqMatRref" + suffix).c_str(), FmpqMatRref, kind, n);
            targets.push_back(
                {"Eliminate" + suffix, "FmpqMatRref" + suffix, 1.0, bench::Clock::threadCpu});
        }
    }
    return bench::runWithRatios(argc, argv, targets);
}
