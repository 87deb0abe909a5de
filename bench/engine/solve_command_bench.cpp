// The whole Solve command on a 20x20 sheet held in memory (parse 420 cells through the sheet
// interface, eliminate exactly, write the reduced matrix back, list the 20 values), for each
// kind of sheet, rotating through several systems. Its floor is the same job done with the
// plainest standard pieces: std::from_chars, the shortest decimals as FLINT rationals, FLINT's
// fmpq_mat_rref, rounding to nearest through MPFR and std::to_chars. For context, the same job in
// doubles with Eigen's partial-pivoting LU, which gives no exact verdict and no correctly
// rounded values: what exactness costs.

#include "bench_sheets.h"
#include "engine/solve_command.h"
#include "exact_floor.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <charconv>
#include <string>
#include <vector>

namespace {

constexpr int size = 20;

// Reads come from the current system and writes go to a store of their own, so every iteration
// pays for every text it reads and writes.
class MemorySheet : public engine::CellSheet {
public:
    explicit MemorySheet(bench::SheetKind kind) : systems_(bench::sheetsOf(kind, size)) {}

    std::string cellText(engine::SheetIndex column, engine::SheetIndex row) const override {
        return systems_[current_][row - 1][column];
    }
    void setCellText(engine::SheetIndex column, engine::SheetIndex row,
                     std::string_view text) override {
        written_[row][column].assign(text);
    }
    void nextSystem() { current_ = (current_ + 1) % systems_.size(); }

private:
    std::vector<bench::SheetTexts> systems_;
    std::size_t current_ = 0;
    std::string written_[size + 1][size + 1];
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

void SolveCommand(benchmark::State& state, bench::SheetKind kind) {
    MemorySheet sheet(kind);
    MemoryList results;
    SilentBox messages;
    engine::EquationModel model;
    for (auto _ : state) {
        engine::solveSystem(model, size, size, sheet, results, messages);
        sheet.nextSystem();
    }
    if (messages.shown != 0) {
        state.SkipWithError("a benchmark system is not regular");
    }
}

// Texts of the reduced sheet and of the values, as the floor and the context row write them.
class WrittenTexts {
public:
    void write(int row, int column, double value) {
        char text[32];
        const auto end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
        texts_[row][column].assign(text, end.ptr);
    }
    const void* data() const { return texts_; }

private:
    std::string texts_[size + 1][size + 1]; // row 0: the listed values
};

double valueOf(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void SolveFloor(benchmark::State& state, bench::SheetKind kind) {
    const std::vector<bench::SheetTexts> systems = bench::sheetsOf(kind, size);
    WrittenTexts written;
    std::size_t next = 0;
    for (auto _ : state) {
        const bench::SheetTexts& texts = systems[next];
        next = (next + 1) % systems.size();
        bench::RationalMatrix exact(size, size + 1);
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c <= size; ++c) {
                bench::setShortestDecimal(exact.at(r, c), valueOf(texts[r][c]));
            }
        }
        fmpq_mat_rref(exact.get(), exact.get());
        bench::NearestRounding nearest;
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c <= size; ++c) {
                const double value = nearest(exact.at(r, c));
                written.write(r + 1, c, value);
                if (c == size) {
                    written.write(0, r, value);
                }
            }
        }
        benchmark::DoNotOptimize(written.data());
    }
}

void SolveEigenDoubles(benchmark::State& state, bench::SheetKind kind) {
    const std::vector<bench::SheetTexts> systems = bench::sheetsOf(kind, size);
    Eigen::MatrixXd a(size, size);
    Eigen::VectorXd b(size);
    WrittenTexts written;
    std::size_t next = 0;
    for (auto _ : state) {
        const bench::SheetTexts& texts = systems[next];
        next = (next + 1) % systems.size();
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                a(r, c) = valueOf(texts[r][c]);
            }
            b(r) = valueOf(texts[r][size]);
        }
        const Eigen::VectorXd x = a.partialPivLu().solve(b);
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c <= size; ++c) {
                written.write(r + 1, c, c < size ? (c == r ? 1.0 : 0.0) : x(r));
            }
            written.write(0, r, x(r));
        }
        benchmark::DoNotOptimize(written.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<bench::RatioTarget> targets;
    for (const bench::SheetKind kind : bench::sheetKinds) {
        const std::string suffix = std::string("/") + bench::nameOf(kind);
        const auto unit = kind == bench::SheetKind::exponents300 ? benchmark::kMillisecond
                                                                 : benchmark::kMicrosecond;
        benchmark::RegisterBenchmark(("SolveCommand" + suffix).c_str(), SolveCommand, kind)
            ->Unit(unit);
        benchmark::RegisterBenchmark(("SolveFloor" + suffix).c_str(), SolveFloor, kind)->Unit(unit);
        targets.push_back(
            {"SolveCommand" + suffix, "SolveFloor" + suffix, 1.2, bench::Clock::threadCpu});
    }
    benchmark::RegisterBenchmark("SolveEigenDoubles/digits15", SolveEigenDoubles,
                                 bench::SheetKind::digits15)
        ->Unit(benchmark::kMicrosecond);
    targets.push_back(
        {"SolveCommand/digits15", "SolveEigenDoubles/digits15", 0, bench::Clock::threadCpu});
    return bench::runWithRatios(argc, argv, targets,
                                {{"SolveCommand/digits15", 1.0, bench::Clock::threadCpu},
                                 {"SolveCommand/exp300", 150.0, bench::Clock::threadCpu}});
}
