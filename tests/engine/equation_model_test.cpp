#include "engine/equation_model.h"
#include "engine/errors.h"
#include "support/engine_fakes.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::FakeSheet;

TEST(ProgramModel, starts_empty) {
    EXPECT_EQ(model.numRows, 0);
    EXPECT_EQ(model.numCols, 0);
    EXPECT_TRUE(model.matrix.empty());
    EXPECT_TRUE(model.solution.empty());
    EXPECT_TRUE(model.pivotRow.empty());
    EXPECT_FALSE(model.noSolution);
}

struct BuildCase {
    const char* name;
    std::uint8_t rows;
    std::uint8_t cols;
    std::vector<std::vector<std::string>> texts;
    poleR2 matrix;
};

void PrintTo(const BuildCase& c, std::ostream* out) {
    *out << c.name;
}

class BuildModel : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildModel, fills_matrix_row_by_row_and_sizes_the_per_variable_arrays) {
    const BuildCase& c = GetParam();
    FakeSheet sheet;
    sheet.typeRows(c.texts);
    EquationModel target;
    buildModel(target, c.rows, c.cols, sheet);

    EXPECT_EQ(target.numRows, c.rows);
    EXPECT_EQ(target.numCols, c.cols);
    EXPECT_EQ(target.matrix, c.matrix);
    EXPECT_EQ(target.pivotRow, std::vector<std::int8_t>(c.cols, 0));
    EXPECT_EQ(target.solution, poleR(c.cols, 0.0));
    EXPECT_FALSE(target.noSolution);
    EXPECT_TRUE(sheet.writes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    TypedSheets, BuildModel,
    ::testing::Values(BuildCase{"two_equations_in_two_variables",
                                2,
                                2,
                                {{"1", "2", "3"}, {"4", "5", "6"}},
                                {{1, 2, 3}, {4, 5, 6}}},
                      BuildCase{"decimal_exponent_and_padded_texts",
                                2,
                                2,
                                {{"2.50", "2.5E0", "  7 "}, {"-0.25", "1E-400", "1e3"}},
                                {{2.5, 2.5, 7}, {-0.25, 0, 1000}}},
                      BuildCase{"more_equations_than_variables",
                                3,
                                2,
                                {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}},
                                {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
                      BuildCase{"fewer_equations_than_variables",
                                2,
                                4,
                                {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}},
                                {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}},
                      BuildCase{"cells_outside_the_counts_are_not_read",
                                2,
                                2,
                                {{"1", "2", "3", "junk"}, {"4", "5", "6", "junk"}, {"junk"}},
                                {{1, 2, 3}, {4, 5, 6}}}),
    test_names::byName);

// A fraction's exact value sits beside its double, at its place; a build of a system without one
// leaves no table, and every build starts the table anew.
TEST(BuildModelFractions, keeps_each_typed_fraction_beside_its_double_until_the_next_build) {
    FakeSheet sheet;
    sheet.typeRows({{"1", "1/3", "2"}, {"-2/5", "0.5", "3/-4"}});
    EquationModel target;
    buildModel(target, 2, 2, sheet);

    EXPECT_EQ(target.matrix, (poleR2{{1, 1.0 / 3.0, 2}, {-0.4, 0.5, -0.75}}));
    const TypedFractions expected = {{std::nullopt, Rational(1, 3), std::nullopt},
                                     {Rational(-2, 5), std::nullopt, Rational(-3, 4)}};
    EXPECT_EQ(target.typedFractions, expected);

    sheet.typeRows({{"1", "0.25", "2"}, {"4", "0.5", "6"}});
    buildModel(target, 2, 2, sheet);
    EXPECT_EQ(target.matrix, (poleR2{{1, 0.25, 2}, {4, 0.5, 6}}));
    EXPECT_TRUE(target.typedFractions.empty());

    sheet.typeRows({{"1", "0.25", "2"}, {"4", "0.5", "6"}, {"7", "8", "1/7"}});
    buildModel(target, 3, 2, sheet);
    ASSERT_EQ(target.typedFractions.size(), 3u);
    EXPECT_EQ(target.typedFractions[2][2], Rational(1, 7));
    EXPECT_EQ(
        std::count(target.typedFractions[0].begin(), target.typedFractions[0].end(), std::nullopt),
        3);
}

// Resizing keeps the prefix and zero-fills growth, so what an elimination wrote into pivotRow
// and solution survives a change of counts only where the variable still exists.
TEST(BuildModelResizing, keeps_prefixes_and_zero_fills_growth_across_solves) {
    FakeSheet sheet;
    sheet.typeRows({{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}, {"11", "12", "13"}});
    EquationModel target;

    buildModel(target, 3, 2, sheet);
    target.pivotRow = {1, -1};
    target.solution = {7.5, 8.5};

    buildModel(target, 2, 4, sheet);
    EXPECT_EQ(target.matrix, (poleR2{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}));
    EXPECT_EQ(target.pivotRow, (std::vector<std::int8_t>{1, -1, 0, 0}));
    EXPECT_EQ(target.solution, (poleR{7.5, 8.5, 0, 0}));

    sheet.typeRows(
        {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}, {"11", "12", "13", "14", "15"}});
    buildModel(target, 3, 4, sheet);
    EXPECT_EQ(target.matrix.size(), 3u);
    EXPECT_EQ(target.matrix[2], (poleR{11, 12, 13, 14, 15}));

    buildModel(target, 2, 2, sheet);
    EXPECT_EQ(target.matrix, (poleR2{{1, 2, 3}, {6, 7, 8}}));
    EXPECT_EQ(target.pivotRow, (std::vector<std::int8_t>{1, -1}));
}

struct BadCellCase {
    const char* name;
    std::uint8_t rows;
    // Cells that differ from the default text of cell (c, r), which is the number 10 * r + c.
    std::vector<std::pair<std::pair<int, int>, std::string>> texts;
    std::vector<std::pair<int, int>> unwritten;
    const char* message;
    bool overflow;
    int failingRow; // where the build stops
    int failingColumn;
};

void PrintTo(const BadCellCase& c, std::ostream* out) {
    *out << c.name;
}

class BuildModelFailure : public ::testing::TestWithParam<BadCellCase> {};

TEST_P(BuildModelFailure, stops_at_the_first_bad_cell_leaving_later_entries_unread) {
    const BadCellCase& c = GetParam();
    constexpr std::uint8_t cols = 2;
    FakeSheet sheet;
    for (int r = 1; r <= c.rows; ++r) {
        for (int c2 = 0; c2 <= cols; ++c2) {
            sheet.setCellText(static_cast<SheetIndex>(c2), static_cast<SheetIndex>(r),
                              std::to_string(10 * r + c2));
        }
    }
    for (const auto& [cell, text] : c.texts) {
        sheet.setCellText(static_cast<SheetIndex>(cell.first), static_cast<SheetIndex>(cell.second),
                          text);
    }
    for (const auto& cell : c.unwritten) {
        sheet.cells.erase(
            {static_cast<SheetIndex>(cell.first), static_cast<SheetIndex>(cell.second)});
    }

    // An earlier Solve of the same size left -1 everywhere.
    EquationModel target;
    target.matrix.assign(c.rows, poleR(cols + 1, -1.0));
    target.pivotRow = {1, 0};
    target.noSolution = true;

    try {
        buildModel(target, c.rows, cols, sheet);
        FAIL() << "the build succeeded";
    } catch (const OverflowError& e) {
        EXPECT_TRUE(c.overflow);
        EXPECT_STREQ(e.what(), c.message);
    } catch (const ConversionError& e) {
        EXPECT_FALSE(c.overflow);
        EXPECT_STREQ(e.what(), c.message);
    }

    EXPECT_EQ(target.numRows, c.rows);
    EXPECT_EQ(target.numCols, cols);
    EXPECT_EQ(target.pivotRow, (std::vector<std::int8_t>{1, 0}));
    EXPECT_TRUE(target.noSolution);
    for (int r = 1; r <= c.rows; ++r) {
        for (int c2 = 0; c2 <= cols; ++c2) {
            SCOPED_TRACE("cell (" + std::to_string(c2) + ", " + std::to_string(r) + ")");
            const bool before = r < c.failingRow || (r == c.failingRow && c2 < c.failingColumn);
            EXPECT_EQ(target.matrix[r - 1][c2], before ? 10.0 * r + c2 : -1.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BadCells, BuildModelFailure,
                         ::testing::Values(BadCellCase{"empty_cell",
                                                       2,
                                                       {{{1, 1}, ""}},
                                                       {},
                                                       "'' is not a valid floating point value",
                                                       false,
                                                       1,
                                                       1},
                                           BadCellCase{
                                               "malformed_number_keeps_its_spaces_in_the_message",
                                               2,
                                               {{{0, 2}, " 1 5 "}},
                                               {},
                                               "' 1 5 ' is not a valid floating point value",
                                               false,
                                               2,
                                               0},
                                           BadCellCase{"number_too_large_for_a_double",
                                                       2,
                                                       {{{2, 1}, "1E309"}},
                                                       {},
                                                       "Floating point overflow",
                                                       true,
                                                       1,
                                                       2},
                                           BadCellCase{"first_bad_cell_in_reading_order_wins",
                                                       2,
                                                       {{{2, 1}, "abc"}, {{0, 2}, "xyz"}},
                                                       {},
                                                       "'abc' is not a valid floating point value",
                                                       false,
                                                       1,
                                                       2},
                                           BadCellCase{"fraction_over_zero_named_whole",
                                                       2,
                                                       {{{1, 2}, "1/0"}},
                                                       {},
                                                       "'1/0' is not a valid floating point value",
                                                       false,
                                                       2,
                                                       1},
                                           BadCellCase{"fraction_beyond_the_doubles",
                                                       2,
                                                       {{{0, 1}, "1E300/1E-300"}},
                                                       {},
                                                       "Floating point overflow",
                                                       true,
                                                       1,
                                                       0},
                                           BadCellCase{"never_written_cell_beyond_the_shown_rows",
                                                       3,
                                                       {},
                                                       {{1, 3}},
                                                       "'' is not a valid floating point value",
                                                       false,
                                                       3,
                                                       1}),
                         test_names::byName);

} // namespace
} // namespace engine
