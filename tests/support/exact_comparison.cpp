/*
 * Runs either the Solve command or the bare elimination on a system and checks what it leaves
 * against the exact rational reduction of the same numbers, reporting every difference as a
 * GoogleTest failure. solveAndCompareWithExact types the texts into a fake window with "." as the
 * separator, reads the verdict from the messages shown, then compares matrix bits, sheet cells and
 * result lines. eliminateAndCompareWithExact first turns each double into its shortest decimal, so
 * both routes start from the same numbers. Both return early when the verdicts differ, and both
 * return what the engine produced.
 */
#include "support/exact_comparison.h"

#include "engine/gauss_jordan.h"
#include "engine/number_text.h"
#include "engine/solve_command.h"
#include "support/decimal_separator_guard.h"
#include "support/engine_fakes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ios>
#include <vector>

namespace engine::testing {
namespace {

// Exactly one "No solution" or "Infinity of solutions" message names its verdict; no message means
// one solution, and any other list is flagged but still counted as unique.
Verdict verdictShown(const std::vector<std::string>& messages) {
    if (messages == std::vector<std::string>{"No solution"}) {
        return Verdict::none;
    }
    if (messages == std::vector<std::string>{"Infinity of solutions"}) {
        return Verdict::infinite;
    }
    EXPECT_TRUE(messages.empty()) << "unexpected message " << messages.front();
    return Verdict::unique;
}

std::string entryName(std::size_t row, std::size_t column) {
    return "row " + std::to_string(row) + " column " + std::to_string(column);
}

void expectExactValues(const EquationModel& m, const ExactReduction& exact) {
    for (std::size_t j = 0; j < m.numCols; ++j) {
        expectSameDouble(m.solution[j], nearestDouble(exact.values[j]),
                         "x[" + std::to_string(j + 1) + "]");
    }
}

} // namespace

// Comparing the bit patterns tells 0 from -0, and hexfloat prints every bit of both, so a
// last-place difference shows in the failure.
void expectSameDouble(double actual, double expected, const std::string& where) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << where << ": " << std::hexfloat << actual << " instead of " << expected;
}

Outcome solveAndCompareWithExact(const Texts& typed) {
    const ExactReduction exact = reduceExactly(typed);
    const auto rows = static_cast<std::uint8_t>(typed.size());
    // typed must hold at least one row, and the last column is the right-hand side, so cols is the
    // row width minus one.
    const auto cols = static_cast<std::uint8_t>(typed.front().size() - 1);
    // With "." set, the engine reads the texts the same way reduceExactly does; the guard restores
    // the previous separator when the function returns.
    const DecimalSeparatorGuard separator('.');
    FakeWindow window;
    window.sheet.typeRows(typed);
    EquationModel m;
    solveSystem(m, rows, cols, window.sheet, window.results, window.messages);

    const Verdict shown = verdictShown(window.messages.texts());
    // With different verdicts the entries cannot be compared, so the function returns at once.
    if (shown != exact.verdict) {
        ADD_FAILURE() << "shows " << shown << " where the exact reduction gives " << exact.verdict;
        return {shown, m.solution};
    }
    if (shown == Verdict::none) {
        // A contradiction must leave the sheet as typed: rowTexts reads rows 1..rows and columns
        // 0..cols, the block that typeRows filled.
        EXPECT_EQ(window.sheet.rowTexts(rows, cols), typed);
        return {shown, m.solution};
    }
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j <= cols; ++j) {
            // Each entry is checked twice: the matrix entry bit for bit, and the sheet cell, one
            // row lower, against formatNumber of the rounded exact value.
            const double expected = nearestDouble(exact.reduced[i][j]);
            expectSameDouble(m.matrix[i][j], expected, entryName(i, j));
            EXPECT_EQ(
                window.sheet.cellText(static_cast<SheetIndex>(j), static_cast<SheetIndex>(i + 1)),
                formatNumber(expected))
                << entryName(i, j);
        }
    }
    if (shown == Verdict::unique) {
        expectExactValues(m, exact);
        // For the example system this builds "Solution", "x[1]=2", "x[2]=3", "x[3]=-1".
        std::vector<std::string> lines{"Solution"};
        for (std::size_t j = 0; j < cols; ++j) {
            lines.push_back("x[" + std::to_string(j + 1) +
                            "]=" + formatNumber(nearestDouble(exact.values[j])));
        }
        EXPECT_EQ(window.results.lines, lines);
    }
    return {shown, m.solution};
}

Outcome eliminateAndCompareWithExact(const poleR2& augmented) {
    Texts decimals;
    for (const poleR& row : augmented) {
        std::vector<std::string> texts;
        for (const double v : row) {
            // The shortest decimal is the number the double stands for, so the exact route reduces
            // that number rather than the double's long binary expansion.
            texts.push_back(shortestDecimal(v));
        }
        decimals.push_back(texts);
    }
    const ExactReduction exact = reduceExactly(decimals);
    EquationModel m = modelOf(augmented);
    eliminate(m);
    if (verdictOf(m) != exact.verdict) {
        ADD_FAILURE() << "gives " << verdictOf(m) << " where the exact reduction gives "
                      << exact.verdict;
        return {verdictOf(m), m.solution};
    }
    // Even with infinitely many solutions the reduced form is unique, so every entry is compared.
    if (exact.verdict != Verdict::none) {
        for (std::size_t i = 0; i < m.numRows; ++i) {
            for (std::size_t j = 0; j <= m.numCols; ++j) {
                expectSameDouble(m.matrix[i][j], nearestDouble(exact.reduced[i][j]),
                                 entryName(i, j));
            }
        }
    }
    if (exact.verdict == Verdict::unique) {
        expectExactValues(m, exact);
    }
    return {verdictOf(m), m.solution};
}

} // namespace engine::testing
