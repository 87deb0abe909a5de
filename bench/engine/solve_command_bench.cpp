// The whole Solve command on a 20x20 sheet held in memory (parse 420 cells, eliminate, write the
// reduced matrix back, list the values) beside the same job done with the fastest standard
// pieces: 420 std::from_chars, one LAPACK dgesv and 441 std::to_chars.

#include "engine/solve_command.h"
#include "lapack_dgesv.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int size = 20;

using Texts = std::array<std::array<std::string, size + 1>, size + 1>; // [row][column]

// A typical typed system: small integers and short decimals, regular with certainty in practice.
const Texts& typedSystem() {
    static const Texts texts = [] {
        Texts t;
        std::mt19937 random(2020);
        for (int r = 1; r <= size; ++r) {
            for (int c = 0; c <= size; ++c) {
                const int n = static_cast<int>(random() % 199) - 99;
                t[r][c] = random() % 4 == 0
                              ? std::to_string(n) + "." + std::to_string(random() % 10)
                              : std::to_string(n);
            }
        }
        return t;
    }();
    return texts;
}

// Reads come from the typed system and writes go to a store of their own, so every iteration
// solves the same system and still pays for every text it writes.
class MemorySheet : public engine::CellSheet {
public:
    std::string cellText(engine::SheetIndex column, engine::SheetIndex row) const override {
        return typedSystem()[row][column];
    }
    void setCellText(engine::SheetIndex column, engine::SheetIndex row,
                     std::string_view text) override {
        written_[row][column].assign(text);
    }

private:
    Texts written_;
};

class MemoryList : public engine::ResultList {
public:
    void clear() override { lines_.clear(); }
    void append(std::string_view line) override { lines_.emplace_back(line); }

private:
    std::vector<std::string> lines_;
};

class SilentBox : public engine::MessageBox {
public:
    void showMessage(std::string_view) override { ++shown; }
    int shown = 0;
};

void SolveCommand(benchmark::State& state) {
    MemorySheet sheet;
    MemoryList results;
    SilentBox messages;
    engine::EquationModel model;
    for (auto _ : state) {
        engine::solveSystem(model, size, size, sheet, results, messages);
    }
    if (messages.shown != 0) {
        state.SkipWithError("the benchmark system is not regular");
    }
}

void SolveBaseline(benchmark::State& state) {
    std::vector<double> a(size * size);
    std::vector<double> b(size);
    std::vector<int> pivots(size);
    Texts written;
    const int n = size;
    const int one = 1;
    int info = 0;
    for (auto _ : state) {
        const Texts& texts = typedSystem();
        for (int r = 1; r <= size; ++r) {
            for (int c = 0; c <= size; ++c) {
                const std::string& text = texts[r][c];
                double value = 0;
                std::from_chars(text.data(), text.data() + text.size(), value);
                (c < size ? a[static_cast<std::size_t>(c * size + r - 1)]
                          : b[static_cast<std::size_t>(r - 1)]) = value;
            }
        }
        dgesv_(&n, &one, a.data(), &n, pivots.data(), b.data(), &n, &info);
        // The reduced sheet [I | x] and the listed values, 441 texts as the target counts them:
        // the 420 cells, the 20 values and the first value once more.
        char text[32];
        auto write = [&](std::string& to, double value) {
            const auto end =
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
            to.assign(text, end.ptr);
        };
        for (int r = 1; r <= size; ++r) {
            for (int c = 0; c <= size; ++c) {
                write(written[r][c],
                      c < size ? (c == r - 1 ? 1.0 : 0.0) : b[static_cast<std::size_t>(r - 1)]);
            }
        }
        for (int j = 0; j <= size; ++j) {
            write(written[0][j], b[static_cast<std::size_t>(j % size)]);
        }
        benchmark::DoNotOptimize(written.data());
    }
    if (info != 0) {
        state.SkipWithError("dgesv found the benchmark system singular");
    }
}

BENCHMARK(SolveCommand);
BENCHMARK(SolveBaseline);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"SolveCommand", "SolveBaseline", 1.5}});
}
