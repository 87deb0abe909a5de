#include "app/commands/clipboard.h"
#include "app/sheet/clipboard_block.h"
#include "support/decimal_separator_guard.h"
#include "support/qt_printers.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using app::CellBlock;

struct BlockCase {
    const char* name;
    QString text;
    CellBlock block;
    QChar decimalSymbol = u'.';
};

void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseCellBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ParseCellBlock, reads_rows_and_cells) {
    const CellBlock block = app::parseCellBlock(GetParam().text, GetParam().decimalSymbol);
    ASSERT_EQ(block.size(), GetParam().block.size());
    for (qsizetype r = 0; r < block.size(); ++r) {
        EXPECT_EQ(block[r], GetParam().block[r]) << "row " << r;
    }
}

const QString nbsp(QChar::Nbsp);
const QString minusSign(QChar(0x2212));
const QString enDash(QChar(0x2013));

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCellBlock,
    ::testing::Values(
        BlockCase{"tabs", "1\t2\t3\n4\t5\t6", {{"1", "2", "3"}, {"4", "5", "6"}}},
        BlockCase{"tabs_keep_empty_cells", "1\t\t3\n\t5\t", {{"1", "", "3"}, {"", "5", ""}}},
        BlockCase{"semicolons", "1;2,5;3\n4; 5 ;6", {{"1", "2,5", "3"}, {"4", "5", "6"}}},
        BlockCase{"runs_of_spaces", "  1   2 3  \n4 5    6", {{"1", "2", "3"}, {"4", "5", "6"}}},
        BlockCase{"no_break_spaces_count_as_spaces",
                  "1" + nbsp + nbsp + "2 " + nbsp + "3",
                  {{"1", "2", "3"}}},
        BlockCase{"tab_wins_over_semicolon_and_space", "a b;c\td", {{"a b;c", "d"}}},
        BlockCase{"semicolon_wins_over_space", "1 2;3", {{"1 2", "3"}}},
        BlockCase{"crlf_lines", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        BlockCase{"final_line_break_adds_no_row", "1 2\n", {{"1", "2"}}},
        BlockCase{"empty_lines_add_no_row", "\n1 2\n\n  \n3 4\n\n", {{"1", "2"}, {"3", "4"}}},
        BlockCase{"ragged_rows_get_empty_cells",
                  "1\t2\t3\n4\n5\t6",
                  {{"1", "2", "3"}, {"4", "", ""}, {"5", "6", ""}}},
        BlockCase{"texts_kept_as_they_are", "abc\t1E5\t-0,5", {{"abc", "1E5", "-0,5"}}},
        BlockCase{"tab_cells_lose_outer_spaces", " 1 \t 2", {{"1", "2"}}},
        BlockCase{"single_text", "42\n", {{"42"}}}, BlockCase{"nothing", "", {}},
        BlockCase{"only_line_breaks", "\r\n\n", {}},
        BlockCase{"quotes_hold_a_semicolon", "\"1;5\";2\n3;\"4\"", {{"1;5", "2"}, {"3", "4"}}},
        BlockCase{"quotes_hold_a_tab_and_a_line_break",
                  "\"a\tb\"\t\"c\nd\"\n1\t2",
                  {{"a\tb", "c\nd"}, {"1", "2"}}},
        BlockCase{"quotes_hold_spaces_between_spaces", "\" 1 2 \"  3", {{" 1 2 ", "3"}}},
        BlockCase{"doubled_quotes_are_one_quote", "\"say \"\"hi\"\"\"\t2", {{"say \"hi\"", "2"}}},
        BlockCase{"an_empty_quoted_field_is_a_cell", "1 \"\" 3", {{"1", "", "3"}}},
        BlockCase{"a_quote_inside_a_field_is_kept", "12\"\t5\"x", {{"12\"", "5\"x"}}},
        BlockCase{"an_unclosed_quote_is_kept", "\"1\t2", {{"\"1", "2"}}},
        BlockCase{"commas_split_a_line_under_a_decimal_point",
                  "1,2,3\n4, 5 ,6",
                  {{"1", "2", "3"}, {"4", "5", "6"}}},
        BlockCase{"commas_keep_empty_fields", "1,,3,", {{"1", "", "3", ""}}},
        BlockCase{"a_quoted_comma_stays_in_its_cell", "\"1,5\",2", {{"1,5", "2"}}},
        BlockCase{
            "commas_are_decimals_under_a_decimal_comma", "1,5 -2,25", {{"1,5", "-2,25"}}, u','},
        BlockCase{"a_semicolon_wins_over_commas", "1,5;2,5", {{"1,5", "2,5"}}},
        BlockCase{"a_tab_wins_over_commas", "1,5\t2", {{"1,5", "2"}}},
        BlockCase{"minus_sign_and_en_dash_before_a_digit_become_minus",
                  minusSign + "3\t" + enDash + "2\t1E" + minusSign + "5\t" + minusSign + "x",
                  {{"-3", "-2", "1E-5", minusSign + "x"}}},
        BlockCase{"a_quoted_minus_sign_too", "\"" + minusSign + "4\";1", {{"-4", "1"}}}),
    test_names::byName);

TEST(CellBlockText, rows_by_line_feeds_cells_by_tabs_and_round_trips) {
    const CellBlock block = {{"1", "", "-2.5"}, {"a<b", "x&y", "3"}};
    EXPECT_EQ(app::blockAsText(block), "1\t\t-2.5\na<b\tx&y\t3");
    EXPECT_EQ(app::parseCellBlock(app::blockAsText(block), u'.'), block);
    EXPECT_EQ(app::blockAsHtml(block),
              "<table><tr><td>1</td><td></td><td>-2.5</td></tr>"
              "<tr><td>a&lt;b</td><td>x&amp;y</td><td>3</td></tr></table>");
}

struct SystemBlockCase {
    const char* name;
    CellBlock pasted;
    CellBlock system;
    char decimalSeparator = '.';
};

void PrintTo(const SystemBlockCase& c, std::ostream* out) {
    *out << c.name;
}

class SystemBlock : public ::testing::TestWithParam<SystemBlockCase> {};

// What Ctrl+Shift+V makes of a block before it becomes a system.
TEST_P(SystemBlock, drops_trailing_empties_and_writes_file_numbers_in_the_users_format) {
    const engine::testing::DecimalSeparatorGuard separator(GetParam().decimalSeparator);
    EXPECT_EQ(app::systemBlock(GetParam().pasted), GetParam().system);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, SystemBlock,
    ::testing::Values(SystemBlockCase{"trailing_empty_rows_and_columns_go",
                                      {{"1", "2", "", ""}, {"3", "4", "", ""}, {"", "", "", ""}},
                                      {{"1", "2"}, {"3", "4"}}},
                      SystemBlockCase{"empty_cells_inside_stay",
                                      {{"1", "", "3"}, {"", "", ""}, {"4", "5", ""}},
                                      {{"1", "", "3"}, {"", "", ""}, {"4", "5", ""}}},
                      SystemBlockCase{"all_empty", {{"", ""}, {"", ""}}, {}},
                      SystemBlockCase{"point_decimals_under_a_decimal_comma",
                                      {{"2.5", "-0.50", "1e3"}, {"+7", "1,5", "abc"}},
                                      {{"2,5", "-0,5", "1000"}, {"7", "1,5", "abc"}},
                                      ','},
                      SystemBlockCase{"numbers_rewritten_under_a_decimal_point",
                                      {{"2.50", "1E0"}, {"-3", "x1"}},
                                      {{"2.5", "1"}, {"-3", "x1"}}},
                      SystemBlockCase{"a_number_too_large_for_a_double_stays_as_written",
                                      {{"1E309", "1"}, {"2", "3"}},
                                      {{"1E309", "1"}, {"2", "3"}}}),
    test_names::byName);

} // namespace
