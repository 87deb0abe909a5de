/*
 * Drives whole loads through a table of small files. Each case names its bytes, the sizing call
 * and cell texts the load must leave, and the message it must fail with. Every case runs twice:
 * once from a file in the temporary folder through loadSavedSystem, and once from memory handed
 * out a byte at a time through readSavedSystem and applySystem. expectOutcome checks both runs
 * against the fixture's starting state: a 7 by 7 model holding a typed fraction, and two result
 * lines. The last tests go through openSavedSystem with a scripted dialog, covering a cancel, a
 * chosen file and a typed missing name.
 */
#include "engine/errors.h"
#include "files/byte_source.h"
#include "files/in_out_error.h"
#include "files/load_command.h"
#include "load_fixture.h"
#include "support/decimal_separator_guard.h"
#include "support/example_system.h"
#include "support/file_fakes.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;
using files::testing::bytesOf;
using files::testing::LoadTest;
using files::testing::ScriptedDialog;
using files::testing::words;
using test_support::exampleEquations;

struct LoadCase {
    std::string name;
    std::string bytes;
    std::optional<std::pair<int, int>> sized; // the upravMriezku call, if the counts passed
    std::string cells;                        // texts written, in reading order
    std::string error;                        // empty: the load completes
    // The decimal separator the guard sets for the case; cell texts are written with it, so the
    // comma case expects "0,5" from a file holding "0.5".
    char separator = '.';
};

const std::string example(test_support::exampleFile);
const std::string equations(exampleEquations);
const std::string exampleCells = equations; // its words, in reading order
// The messages a bad value and an overflowing value must raise, shared by many rows.
const std::string invalid = "Invalid numeric input";
const std::string overflow = "Floating point overflow";

// Builds the refusal text for counts outside 2 to 20. The caller spells out the counts, singular
// or plural, exactly as the loader must write them.
std::string refused(const std::string& counts) {
    return "The file holds " + counts + "; a saved system has 2 to 20 of each.";
}

// Builds the 20 by 20 case at run time. Each of the 20 rows holds 21 values, 20 coefficients and a
// right-hand side, each written as row*100+column plus ".25", so row 3, column 5 holds 305.25. The
// cells string collects the same values in reading order.
LoadCase largestSheet() {
    std::string bytes = "20 20\n";
    std::string cells;
    for (int row = 1; row <= 20; ++row) {
        for (int column = 0; column <= 20; ++column) {
            const std::string value = std::to_string(row * 100 + column) + ".25";
            // Column 20 is the right-hand side, so it ends the line.
            bytes += value + (column == 20 ? "\n" : " ");
            cells += value + " ";
        }
    }
    return {"largest_sheet_20_by_20", bytes, {{20, 20}}, cells, ""};
}

// Twelve zeros fill a 3 by 3 sheet's 3 rows of 4 cells. Values the file never supplies are written
// as 0, as the rows that end early show, once the counts were read. With CR-only line ends the
// whole file is one line, and everything after the counts on it is skipped, so all twelve cells
// come out zero.
const std::string zeros12 = "0 0 0 0 0 0 0 0 0 0 0 0";

// Every small file and what its load must leave: a table, so it stands outside any function.
const LoadCase loadCases[] = {
    {"three_equation_example", example, {{3, 3}}, exampleCells, ""},
    {"values_spread_over_lines",
     "3 3\n2\n1 -1\n8\n-3 -1 2\n-11\n-2\n1\n2\n\n-3\n",
     {{3, 3}},
     exampleCells,
     ""},
    {"empty_lines_between_equations",
     "3 3\n\n2 1 -1 8\n\n\n-3 -1 2 -11\n   \n-2 1 2 -3\n\n",
     {{3, 3}},
     exampleCells,
     ""},
    {"text_after_each_right_hand_side",
     "3 3\n2 1 -1 8 first\n-3 -1 2 -11 ; x=1,y=2\n-2 1 2 -3 \xE9t\xE9\n",
     {{3, 3}},
     exampleCells,
     ""},
    {"extra_values_after_right_hand_side",
     "3 3\n2 1 -1 8 9 10\n-3 -1 2 -11 12\n-2 1 2 -3 13 14 15\n",
     {{3, 3}},
     exampleCells,
     ""},
    {"word_after_the_counts", "3 3 three by three\n" + equations, {{3, 3}}, exampleCells, ""},
    {"counts_with_dollar_and_0x", "$3 0x3\n" + equations, {{3, 3}}, exampleCells, ""},
    {"counts_with_x_and_0X", "x3 0X03\n" + equations, {{3, 3}}, exampleCells, ""},
    {"signed_counts", "+3 +3\n" + equations, {{3, 3}}, exampleCells, ""},
    {"crlf_line_ends",
     "3 3\r\n2 1 -1 8\r\n-3 -1 2 -11\r\n-2 1 2 -3\r\n",
     {{3, 3}},
     exampleCells,
     ""},
    {"cr_only_line_ends_make_one_line",
     "3 3\r2 1 -1 8\r-3 -1 2 -11\r-2 1 2 -3\r",
     {{3, 3}},
     zeros12,
     ""},
    {"tabs_nul_and_control_bytes_are_blanks",
     "3\t3\x0b\n2\t1\x01-1\0"
     "8\n-3\f-1 2 -11\n-2 1 2 -3\n"s,
     {{3, 3}},
     exampleCells,
     ""},
    {"no_line_end_after_the_last_value", "2 2\n1 2 3\n4 5 6", {{2, 2}}, "1 2 3 4 5 6", ""},
    {"file_ends_inside_the_equations",
     "3 3\n2 1 -1 8\n-3 -1",
     {{3, 3}},
     "2 1 -1 8 -3 -1 0 0 0 0 0 0",
     ""},
    {"file_ends_after_the_counts", "2 2", {{2, 2}}, "0 0 0 0 0 0", ""},
    {"empty_file", "", {{0, 0}}, "", ""},
    {"blank_only_file", " \t\r\n\0\x1f \n"s, {{0, 0}}, "", ""},
    {"end_mark_inside_the_values",
     "3 3\n2 1\x1a-1 8\n-3 -1 2 -11\n-2 1 2 -3\n",
     {{3, 3}},
     "2 1 0 0 0 0 0 0 0 0 0 0",
     ""},
    {"end_mark_before_the_counts", "\x1a" + example, {{0, 0}}, "", ""},
    {"end_mark_ends_the_skipped_line", "2 2\n1 2 3 junk\x1a\n4 5 6\n", {{2, 2}}, "1 2 3 0 0 0", ""},
    {"comma_separator_shows_in_cells",
     "2 2\n0.5 1 -2.25\n3 4 5\n",
     {{2, 2}},
     "0,5 1 -2,25 3 4 5",
     "",
     ','},
    {"exponents_and_bare_points",
     "2 2\n1E2 .5 -7.\n. E5 2.5e-3\n",
     {{2, 2}},
     "100 0.5 -7 0 0 0.0025",
     ""},
    {"seventy_digit_value_reads_as_two",
     "2 2\n1" + std::string(63, '0') + "123456 5\n7 8 9\n",
     {{2, 2}},
     "1E63 123456 5 7 8 9",
     ""},
    {"value_shown_with_15_digits",
     "2 2\n0.1234567890123456789 1 2\n3 4 5\n",
     {{2, 2}},
     "0.123456789012346 1 2 3 4 5",
     ""},
    {"tiny_value_loads_as_zero", "2 2\n1e-400 1 2\n3 4 5\n", {{2, 2}}, "0 1 2 3 4 5", ""},
    {"subnormal_value_kept",
     "2 2\n1e-310 1 2\n3 4 5\n",
     {{2, 2}},
     "9.99999999999997E-311 1 2 3 4 5",
     ""},
    {"junk_after_the_last_line_is_not_read",
     "2 2\n1 2 3\n4 5 6\nnot a number\n$$$\n",
     {{2, 2}},
     "1 2 3 4 5 6",
     ""},
    {"zero_equations_with_variables", "0 7\n1 2 3\n", {{0, 7}}, "", ""},
    {"zero_equations_keep_low_byte_of_variables", "0 300\n1 2 3\n", {{0, 44}}, "", ""},
    {"count_token_cut_at_32_bytes", std::string(32, '0') + "3\n1 2 3 4\n", {{0, 3}}, "", ""},
    largestSheet(),

    {"count_written_3_0", "3.0 3\n2 1 -1 8\n", std::nullopt, "", invalid},
    {"second_count_a_word", "3 three\n2 1 -1 8\n", std::nullopt, "", invalid},
    {"count_sign_alone", "+ 3\n", std::nullopt, "", invalid},
    {"count_prefix_alone", "$ 3\n", std::nullopt, "", invalid},
    {"count_beyond_32_bits", "2147483648 3\n", std::nullopt, "", invalid},
    {"utf8_byte_order_mark", "\xEF\xBB\xBF" + example, std::nullopt, "", invalid},
    {"utf16_byte_order_mark",
     "\xFF\xFE"
     "3\0 \0"
     "3\0\n\0"s,
     std::nullopt, "", invalid},
    // A value that fails anywhere leaves the sheet, the counters and the model as they were.
    {"value_with_comma", "3 3\n2 1 0,5 8\n", std::nullopt, "", invalid},
    {"right_hand_side_a_word", "2 2\n1 2 three\n", std::nullopt, "", invalid},
    // Fractions are the sheet's: a saved file holds decimals alone.
    {"value_a_fraction", "2 2\n1/3 1 1\n1 3 3\n", std::nullopt, "", invalid},
    {"bad_fifth_value", "2 2\n1 2 3\n4 x 6\n", std::nullopt, "", invalid},
    {"bad_last_value", "2 2\n1 2 3\n4 5 x\n", std::nullopt, "", invalid},
    {"byte_above_127_inside_a_value",
     "2 2\n1 2\xA0"
     "3 4\n",
     std::nullopt, "", invalid},
    {"overflowing_value", "2 2\n1 2 3\n1e400 5 6\n", std::nullopt, "", overflow},
    {"overflowing_right_hand_side", "2 2\n1 2 -1e400\n", std::nullopt, "", overflow},

    {"thirty_equations", "30 5\n", std::nullopt, "", refused("30 equations in 5 variables")},
    {"one_equation", "1 5\n1 2 3 4 5 6\n", std::nullopt, "", refused("1 equation in 5 variables")},
    {"one_variable", "5 1\n", std::nullopt, "", refused("5 equations in 1 variable")},
    {"twenty_one_variables", "3 21\n", std::nullopt, "", refused("3 equations in 21 variables")},
    {"negative_equation_count", "-3 3\n", std::nullopt, "", refused("-3 equations in 3 variables")},
    {"low_byte_in_range_but_count_not", "$114 3\n", std::nullopt, "",
     refused("276 equations in 3 variables")},
    {"all_bits_set_is_minus_one", "$FFFFFFFF 3\n", std::nullopt, "",
     refused("-1 equations in 3 variables")},
    {"file_ends_after_the_first_count", "3", std::nullopt, "",
     refused("3 equations in 0 variables")},
};

// Joins the fixture's fakes with a table row, so both tests of a case share one check of what the
// load left.
class LoadTable : public LoadTest, public testing::WithParamInterface<LoadCase> {
protected:
    // What every load of the case must leave, however the bytes reached the reader.
    void expectOutcome(const LoadCase& c, const std::string& error) {
        EXPECT_EQ(error, c.error);
        // A case whose counts pass must size the sheet exactly once and replace the model's counts
        // and typed fractions. A case refused before sizing must leave the 7 by 7 model and the
        // fraction from SetUp.
        if (c.sized) {
            EXPECT_EQ(sizer.calls, (std::vector<std::pair<int, int>>{*c.sized}));
            EXPECT_EQ(model.numRows, c.sized->first);
            EXPECT_EQ(model.numCols, c.sized->second);
            EXPECT_TRUE(model.typedFractions.empty()); // they were the replaced sheet's
        } else {
            EXPECT_TRUE(sizer.calls.empty());
            EXPECT_EQ(model.numRows, 7);
            EXPECT_EQ(model.numCols, 7);
            EXPECT_FALSE(model.typedFractions.empty());
        }
        // Cells are compared as whitespace-separated words, so each table row lists them on a
        // single line.
        const std::vector<std::string> expected = words(c.cells);
        ASSERT_EQ(sheet.writes.size(), expected.size());
        // Each row holds the coefficients and the right-hand side, one cell more than the variable
        // count, so a 3 by 3 sheet is 4 cells wide. The width of 1 for an unsized case never
        // matters, since those rows expect no cells.
        const int width = c.sized ? c.sized->second + 1 : 1;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("write " + std::to_string(i));
            // Cells fill row by row from row 1, column 0 first: write 5 on a width of 4 lands at 5
            // % 4 = column 1 and 5 / 4 + 1 = row 2.
            EXPECT_EQ(sheet.writes[i].column, static_cast<int>(i) % width);
            EXPECT_EQ(sheet.writes[i].row, static_cast<int>(i) / width + 1);
            EXPECT_EQ(sheet.writes[i].text, expected[i]);
        }
    }
};

TEST_P(LoadTable, file_gives_its_cells_counts_and_message) {
    const LoadCase& c = GetParam();
    // The separator is set before the load, since the texts written to cells depend on it.
    const engine::testing::DecimalSeparatorGuard separator(c.separator);
    const std::string path = folder.write("system.txt", c.bytes);
    std::string error;
    try {
        files::loadSavedSystem(path, targets());
    } catch (const std::exception& e) {
        error = e.what();
    }
    expectOutcome(c, error);
    // A completed load cuts the result list back to its heading; a failed one keeps both lines
    // from SetUp.
    if (c.error.empty()) {
        EXPECT_EQ(results.lines, std::vector<std::string>{"Solution"});
    } else {
        EXPECT_EQ(results.lines, (std::vector<std::string>{"Solution", "x[1]=4"}));
    }
}

// The same bytes handed over one at a time put a block boundary inside every token and line end.
TEST_P(LoadTable, same_outcome_with_one_byte_blocks) {
    const LoadCase& c = GetParam();
    const engine::testing::DecimalSeparatorGuard separator(c.separator);
    // Reading from memory skips the file open. Parsing is done by readSavedSystem, and only
    // applySystem touches the targets, so a row that fails leaves the targets as SetUp made them.
    files::MemorySource source(bytesOf(c.bytes), 1);
    std::string error;
    try {
        files::applySystem(files::readSavedSystem(source), targets());
    } catch (const std::exception& e) {
        error = e.what();
    }
    expectOutcome(c, error);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadTable, testing::ValuesIn(loadCases), test_names::byName);

// ---- the dialog -------------------------------------------------------------------------------

TEST_F(LoadTest, cancelled_dialog_only_resets_the_result_list) {
    // An empty answer stands for a cancelled dialog.
    ScriptedDialog dialog(std::nullopt);
    files::openSavedSystem(dialog, targets());
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_TRUE(sizer.calls.empty());
    EXPECT_TRUE(sheet.writes.empty());
    EXPECT_EQ(model.numRows, 7);
    // Even a cancel drops the old solution line, keeping only the heading.
    EXPECT_EQ(results.lines, std::vector<std::string>{"Solution"});
}

TEST_F(LoadTest, chosen_file_is_loaded) {
    ScriptedDialog dialog(folder.write("chosen.txt", example));
    files::openSavedSystem(dialog, targets());
    EXPECT_EQ(sizer.calls, (std::vector<std::pair<int, int>>{{3, 3}}));
    // The arguments are column then row: -11 is the second equation's right-hand side, in column
    // 3.
    EXPECT_EQ(sheet.cellText(3, 2), "-11");
    EXPECT_EQ(results.lines, std::vector<std::string>{"Solution"});
}

TEST_F(LoadTest, typed_name_of_a_missing_file_changes_nothing) {
    ScriptedDialog dialog(folder.path("typed.txt"));
    // A typed name need not exist. The open then throws InOutError before anything is changed, as
    // the open failures of a file path do.
    EXPECT_THROW(files::openSavedSystem(dialog, targets()), files::InOutError);
    expectUntouched();
}

} // namespace
