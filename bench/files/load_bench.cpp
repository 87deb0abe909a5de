// Loading a full 20×20 saved system, beside reading the same numbers with fopen and fscanf, and
// the same system followed by 50 MB of junk lines, which the loader must never read.

#include "engine/sheet_ports.h"
#include "files/load_command.h"
#include "ratio_report.h"
#include "support/temporary_folder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

// size is both the equation count and the variable count: the first line of the text writes it
// twice, and each row holds size + 1 numbers, the coefficients and then the right-hand side.
constexpr int size = 20;

// Small integers, short decimals, 15-digit fractions and a few exponents, as saved systems hold.
std::string systemText() {
    // A fixed seed gives the same text, and so the same work, on every run, which keeps timings
    // comparable between runs.
    std::mt19937 random(2020);
    std::string text = std::to_string(size) + " " + std::to_string(size) + "\n";
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column <= size; ++column) {
            // kind lies in 0..19, so about 10 in 20 entries are integers, 6 short decimals, 3 long
            // fractions and 1 an exponent form; n lies in -99..99.
            const int kind = static_cast<int>(random() % 20);
            const int n = static_cast<int>(random() % 199) - 99;
            if (kind < 10) {
                text += std::to_string(n);
            } else if (kind < 16) {
                // The part after the point has no leading zeros: n = 7 with 5 drawn gives "7.5".
                text += std::to_string(n) + "." + std::to_string(random() % 1000);
            } else if (kind < 19) {
                char digits[32];
                // n / 7.0 to 15 significant digits: n = 1 gives 0.142857142857143.
                std::snprintf(digits, sizeof digits, "%.15g", n / 7.0);
                text += digits;
            } else {
                // The exponent lies in 0..8, so n = -12 with 3 drawn gives "-12E3".
                text += std::to_string(n) + "E" + std::to_string(static_cast<int>(random() % 9));
            }
            // Column size is the right-hand side, the last number of a row, so it ends the line.
            text += column == size ? "\n" : " ";
        }
    }
    return text;
}

class BenchFiles {
public:
    BenchFiles() {
        const std::string system = systemText();
        folder_.write("plain.txt", system);
        // Binary mode keeps each "\n" as one byte. The stream closes when the constructor returns,
        // so the file is complete before any benchmark opens it.
        std::ofstream junk(withJunk(), std::ios::binary);
        junk << system;
        const std::string line = "junk that no loader should ever read 0,5 $$ 1e400 abc\n";
        // Whole lines are written until at least 50,000,000 bytes follow the system.
        for (std::size_t written = 0; written < 50u * 1000 * 1000; written += line.size()) {
            junk << line;
        }
    }
    std::string plain() const { return folder_.path("plain.txt"); }
    std::string withJunk() const { return folder_.path("junk.txt"); }

private:
    test_support::TemporaryFolder folder_;
};

// A function-local static is built once, on the first call, and kept until exit.
const BenchFiles& benchFiles() {
    static const BenchFiles files;
    return files;
}

// The cheapest sheet that still keeps every text, so the loader pays for formatting and storing.
class ArraySheet : public engine::CellSheet {
public:
    std::string cellText(engine::SheetIndex column, engine::SheetIndex row) const override {
        return cells_[row][column];
    }
    void setCellText(engine::SheetIndex column, engine::SheetIndex row,
                     std::string_view text) override {
        cells_[row][column].assign(text);
    }

private:
    // Indexed [row][column]; size + 1 in each direction fits rows 0..size and columns 0..size.
    std::array<std::array<std::string, size + 1>, size + 1> cells_;
};

class NoSizer : public files::SheetSizer {
public:
    // DoNotOptimize keeps the arguments used, so the call is not optimised away while no resizing
    // is done.
    void upravMriezku(std::uint8_t rows, std::uint8_t columns) override {
        benchmark::DoNotOptimize(rows + columns);
    }
};

class NoResults : public engine::ResultList {
public:
    void clear() override {}
    void append(std::string_view line) override { benchmark::DoNotOptimize(line.data()); }
};

// The model and the three ports are made once outside the loop, so each iteration times only the
// load into them.
void load(benchmark::State& state, const std::string& path) {
    engine::EquationModel model;
    NoSizer sizer;
    ArraySheet sheet;
    NoResults results;
    for (auto _ : state) {
        files::loadSavedSystem(path, {model, sizer, sheet, results});
        benchmark::ClobberMemory();
    }
}

void LoadSavedSystem20x20(benchmark::State& state) {
    load(state, benchFiles().plain());
}

void LoadSavedSystem20x20With50MBJunk(benchmark::State& state) {
    load(state, benchFiles().withJunk());
}

// Only reads the numbers: no token limits, no checks, no formatting, no cells.
void Fscanf20x20(benchmark::State& state) {
    // 20 × 21 = 420 values, the count of numbers that follow the two counts in the file.
    std::array<double, size*(size + 1)> values{};
    for (auto _ : state) {
        // The file is opened and closed in every iteration, as the loader is given only a path.
        std::FILE* file = std::fopen(benchFiles().plain().c_str(), "r");
        int rows = 0;
        int columns = 0;
        if (std::fscanf(file, "%d %d", &rows, &columns) != 2) {
            state.SkipWithError("bad counts");
        }
        for (double& value : values) {
            if (std::fscanf(file, "%lf", &value) != 1) {
                state.SkipWithError("bad value");
            }
        }
        std::fclose(file);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(LoadSavedSystem20x20);
BENCHMARK(LoadSavedSystem20x20With50MBJunk);
BENCHMARK(Fscanf20x20);

} // namespace

int main(int argc, char** argv) {
    // Writing the 50 MB file happens here, before any benchmark runs, so it is timed by none.
    benchFiles();
    // The loader may take at most 1.5 times the fscanf time. The junk file may cost at most 1.2
    // times the plain one, which holds only if loading stops after the system's numbers.
    return bench::runWithRatios(
        argc, argv,
        {
            {"LoadSavedSystem20x20", "Fscanf20x20", 1.5},
            {"LoadSavedSystem20x20With50MBJunk", "LoadSavedSystem20x20", 1.2},
        });
}
