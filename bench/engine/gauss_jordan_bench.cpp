// The elimination with its rank decisions, without and with refinement, beside LAPACK dgesv on
// the same random regular systems. Both sides copy their input afresh every iteration, since
// both overwrite it.

#include "engine/gauss_jordan.h"
#include "lapack_dgesv.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int systemCount = 16;

// Augmented rows of normally distributed entries: regular, and well conditioned on average.
const std::vector<engine::poleR2>& systems(int n) {
    static std::vector<std::vector<engine::poleR2>> bySize(21);
    std::vector<engine::poleR2>& list = bySize[static_cast<std::size_t>(n)];
    if (list.empty()) {
        std::mt19937_64 random(static_cast<unsigned>(n));
        std::normal_distribution<double> normal;
        for (int s = 0; s < systemCount; ++s) {
            engine::poleR2 a(n, engine::poleR(n + 1));
            for (auto& row : a) {
                for (double& v : row) {
                    v = normal(random);
                }
            }
            list.push_back(a);
        }
    }
    return list;
}

void eliminateSystems(benchmark::State& state, engine::Refinement refinement) {
    const int n = static_cast<int>(state.range(0));
    const auto& list = systems(n);
    engine::EquationModel model;
    model.numRows = static_cast<std::uint8_t>(n);
    model.numCols = static_cast<std::uint8_t>(n);
    model.matrix = list[0];
    std::size_t next = 0;
    for (auto _ : state) {
        const engine::poleR2& system = list[next];
        next = (next + 1) % list.size();
        for (int i = 0; i < n; ++i) {
            model.matrix[i].assign(system[i].begin(), system[i].end());
        }
        engine::eliminate(model, refinement);
        benchmark::DoNotOptimize(model.solution.data());
        if (model.noSolution) {
            state.SkipWithError("a benchmark system was declared singular");
        }
    }
}

void EliminateWithoutRefinement(benchmark::State& state) {
    eliminateSystems(state, engine::Refinement::off);
}

void EliminateWithRefinement(benchmark::State& state) {
    eliminateSystems(state, engine::Refinement::on);
}

void LapackDgesv(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto& list = systems(n);
    std::vector<double> a(static_cast<std::size_t>(n * n));
    std::vector<double> b(static_cast<std::size_t>(n));
    std::vector<int> pivots(static_cast<std::size_t>(n));
    const int one = 1;
    int info = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const engine::poleR2& system = list[next];
        next = (next + 1) % list.size();
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                a[static_cast<std::size_t>(j * n + i)] = system[i][j];
            }
            b[static_cast<std::size_t>(i)] = system[i][n];
        }
        dgesv_(&n, &one, a.data(), &n, pivots.data(), b.data(), &n, &info);
        benchmark::DoNotOptimize(b.data());
        if (info != 0) {
            state.SkipWithError("dgesv found a benchmark system singular");
        }
    }
}

BENCHMARK(EliminateWithoutRefinement)->Arg(5)->Arg(10)->Arg(20);
BENCHMARK(EliminateWithRefinement)->Arg(5)->Arg(10)->Arg(20);
BENCHMARK(LapackDgesv)->Arg(5)->Arg(10)->Arg(20);

} // namespace

int main(int argc, char** argv) {
    std::vector<bench::RatioTarget> targets;
    for (const char* size : {"5", "10", "20"}) {
        const std::string baseline = std::string("LapackDgesv/") + size;
        targets.push_back({std::string("EliminateWithoutRefinement/") + size, baseline, 1.0});
        targets.push_back({std::string("EliminateWithRefinement/") + size, baseline, 2.0});
    }
    return bench::runWithRatios(argc, argv, targets);
}
