// The conversions of one full 20×20 sheet (441 cells), beside the fastest standard ones.

#include "engine/number_text.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int sheetCells = 21 * 21;

// What a sheet typically holds: small integers, short decimals, some 15-digit results of an
// elimination and a few exponents.
std::vector<std::string> typicalCellTexts() {
    // A fixed seed gives the same 441 texts on every run, so timings compare like with like.
    std::mt19937 random(441);
    std::vector<std::string> texts;
    for (int i = 0; i < sheetCells; ++i) {
        // Out of 20 cells, 12 are integers from -99 to 99, 5 are decimals, 2 are formatNumber of
        // n/7 and 1 has an exponent such as "42E-3"; n is drawn before the branch for every cell.
        const int kind = static_cast<int>(random() % 20);
        const int n = static_cast<int>(random() % 199) - 99;
        if (kind < 12) {
            texts.push_back(std::to_string(n));
        } else if (kind < 17) {
            // The fraction drops leading zeros, so a draw of 5 gives "-37.5", not "-37.005".
            texts.push_back(std::to_string(n) + "." + std::to_string(random() % 1000));
        } else if (kind < 19) {
            texts.push_back(engine::formatNumber(n / 7.0));
        } else {
            texts.push_back(std::to_string(n) + "E" +
                            std::to_string(static_cast<int>(random() % 21) - 10));
        }
    }
    return texts;
}

// Built once on first call and shared, so every parse benchmark reads identical texts.
const std::vector<std::string>& cellTexts() {
    static const std::vector<std::string> texts = typicalCellTexts();
    return texts;
}

const std::vector<double>& cellValues() {
    // The values come from the engine's own parser, so the format benchmarks write back exactly
    // what the parse benchmarks read.
    static const std::vector<double> values = [] {
        std::vector<double> v;
        for (const std::string& text : cellTexts()) {
            v.push_back(engine::parseNumberText(text));
        }
        return v;
    }();
    return values;
}

void ParseSheet(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : cellTexts()) {
            benchmark::DoNotOptimize(engine::parseNumberText(text));
        }
    }
}

void ParseSheetFromChars(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : cellTexts()) {
            double value;
            // The default general format accepts both plain decimals and the E exponents in these
            // texts.
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
}

void ParseSheetStrtod(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : cellTexts()) {
            // strtod reads the decimal point of the C locale, which is '.' unless the program
            // changes it.
            benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
        }
    }
}

void FormatSheet(benchmark::State& state) {
    for (auto _ : state) {
        for (double value : cellValues()) {
            benchmark::DoNotOptimize(engine::formatNumber(value));
        }
    }
}

// Producing a std::string, as formatNumber does, so that both pay for the text they return.
void FormatSheetToChars(benchmark::State& state) {
    for (auto _ : state) {
        for (double value : cellValues()) {
            char text[32];
            // Both standard formatters use 15 significant digits in general notation, so they
            // produce the same texts.
            const auto result =
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
            benchmark::DoNotOptimize(std::string(text, result.ptr));
        }
    }
}

void FormatSheetSnprintf(benchmark::State& state) {
    for (auto _ : state) {
        for (double value : cellValues()) {
            char text[32];
            // The returned length excludes the terminator.
            const int length = std::snprintf(text, sizeof text, "%.15g", value);
            benchmark::DoNotOptimize(std::string(text, static_cast<std::size_t>(length)));
        }
    }
}

BENCHMARK(ParseSheet);
BENCHMARK(ParseSheetFromChars);
BENCHMARK(ParseSheetStrtod);
BENCHMARK(FormatSheet);
BENCHMARK(FormatSheetToChars);
BENCHMARK(FormatSheetSnprintf);

} // namespace

// Limits apply on thread CPU time: the engine's parser against from_chars at 2x and its formatter
// against to_chars at 1.5x. strtod and snprintf run without a limit.
int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {
            {"ParseSheet", "ParseSheetFromChars", 2.0, bench::Clock::threadCpu},
            {"FormatSheet", "FormatSheetToChars", 1.5, bench::Clock::threadCpu},
        });
}
