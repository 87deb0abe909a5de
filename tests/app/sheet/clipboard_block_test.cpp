/*
 * Tests how blocks of cell text are read from and written to the clipboard: how parseCellBlock
 * splits text into rows and cells, what blockAsText and blockAsHtml write, what systemBlock trims
 * and rewrites, how large blocks are counted, and that random blocks survive a copy and a paste.
 * The table-driven suites are value-parameterised tests, named by test_names::byName, whose
 * PrintTo shows only the case name. parsed always reads with app::sheetCells as the limit, so the
 * kept texts stop at the sheet's size while a block's size and occupied extent still count every
 * line and cell.
 */
#include "app/commands/clipboard.h"
#include "app/sheet/clipboard_block.h"
#include "support/decimal_separator_guard.h"
#include "support/qt_printers.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace app {

// Lives in namespace app so that gtest finds it by argument-dependent lookup and prints a size as
// "rows x columns" in failure messages.
void PrintTo(const BlockSize& size, std::ostream* out) {
    *out << size.rows << " x " << size.columns;
}

} // namespace app

namespace {

using app::BlockSize;
using app::CellBlock;
using app::CellTexts;

// Read as Ctrl+V reads it: what the largest sheet holds kept.
CellBlock parsed(const QString& text, QChar decimalSymbol = u'.') {
    return app::parseCellBlock(text, decimalSymbol, app::sheetCells);
}

// Rows times the first row's length, and 0 x 0 for an empty block; it relies on every row being as
// long as the first.
BlockSize sizeOf(const CellTexts& texts) {
    return {texts.size(), texts.isEmpty() ? 0 : texts.front().size()};
}

struct BlockCase {
    const char* name;
    QString text;
    CellTexts block;
    QChar decimalSymbol = u'.';
};

void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseCellBlock : public ::testing::TestWithParam<BlockCase> {};

// The row count is asserted before rows are compared one by one, so that a failure names its row
// and no index runs past the shorter list.
TEST_P(ParseCellBlock, reads_rows_and_cells) {
    const CellBlock block = parsed(GetParam().text, GetParam().decimalSymbol);
    EXPECT_EQ(block.size, sizeOf(GetParam().block));
    ASSERT_EQ(block.texts.size(), GetParam().block.size());
    for (qsizetype r = 0; r < block.texts.size(); ++r) {
        EXPECT_EQ(block.texts[r], GetParam().block[r]) << "row " << r;
    }
}

// U+2212 and U+2013 are the minus sign and en dash that reading turns into "-" before a digit; a
// NUL is kept as an ordinary character.
const QString nbsp(QChar::Nbsp);
const QString minusSign(QChar(0x2212));
const QString enDash(QChar(0x2013));
const QString nul(QChar(0));

// The cases fix the order among separators: a tab wins over a semicolon, which wins over commas
// and runs of spaces. Commas split a line only under a decimal point and with no tab or semicolon
// in it. Line breaks at the end add no row, yet a line of tabs or an empty quoted field at the end
// is a row.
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
        BlockCase{"empty_lines_inside_are_empty_rows",
                  "\n1 2\n\n  \n3 4\n\n",
                  {{"", ""}, {"1", "2"}, {"", ""}, {"", ""}, {"3", "4"}}},
        BlockCase{"an_empty_cell_of_one_column", "1\n\n2", {{"1"}, {""}, {"2"}}},
        BlockCase{"empty_crlf_lines_inside", "1\r\n\r\n\r\n2\r\n", {{"1"}, {""}, {""}, {"2"}}},
        BlockCase{"empty_lines_at_the_end_add_no_row", "1\n2\n\n \n\r\n", {{"1"}, {"2"}}},
        BlockCase{"a_line_of_tabs_at_the_end_is_a_row", "1\t2\n\t\n", {{"1", "2"}, {"", ""}}},
        BlockCase{"an_empty_quoted_field_at_the_end_is_a_row", "1\n\n\"\"", {{"1"}, {""}, {""}}},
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
        BlockCase{"an_unclosed_quote_before_a_doubled_one", "\"a \"\"b", {{"\"a", "b"}}},
        BlockCase{"quoted_quotes_only", "\"\"\"\"\t\"\"\"\"\"\"", {{"\"", "\"\""}}},
        BlockCase{"a_quoted_line_break_holds_an_empty_line",
                  "\"a\n\nb\"\n\n1",
                  {{"a\n\nb"}, {""}, {"1"}}},
        BlockCase{
            "a_null_character_is_a_character", "a" + nul + "b\t\"\"", {{"a" + nul + "b", ""}}},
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

// The cell texts, the text copy must write for them, and the decimal symbol of both the writing
// and the reading back.
struct WrittenCase {
    const char* name;
    CellTexts block;
    QString text;
    QChar decimalSymbol = u'.';
};

void PrintTo(const WrittenCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockAsText : public ::testing::TestWithParam<WrittenCase> {};

// Copy writes each cell bare unless reading it back would change it.
TEST_P(BlockAsText, quotes_only_the_cells_that_need_it_and_reads_back) {
    const WrittenCase& c = GetParam();
    EXPECT_EQ(app::blockAsText(c.block, c.decimalSymbol), c.text);
    const CellBlock back = parsed(c.text, c.decimalSymbol);
    EXPECT_EQ(back.texts, c.block);
    EXPECT_EQ(back.size, sizeOf(c.block));
}

// A lone column has no tab to split on, so a cell holding a semicolon, a comma under a decimal
// point, a space or a no-break space is quoted; an empty last cell is written as "" because empty
// lines at the end add no row, while an empty last row of several columns is written as a tab.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockAsText,
    ::testing::Values(
        WrittenCase{"rows_by_line_feeds_cells_by_tabs",
                    {{"1", "", "-2.5"}, {"a<b", "x&y", "3"}},
                    "1\t\t-2.5\na<b\tx&y\t3"},
        WrittenCase{"separators_beside_a_tab_stay_bare",
                    {{"1;2", "c d", "1,5", "a" + nbsp + "b"}},
                    "1;2\tc d\t1,5\ta" + nbsp + "b"},
        WrittenCase{"a_lone_cell_with_a_space", {{"c d"}}, "\"c d\""},
        WrittenCase{
            "a_lone_column_with_an_empty_cell_and_a_space", {{"1"}, {""}, {"c d"}}, "1\n\n\"c d\""},
        WrittenCase{"a_lone_column_quotes_what_splits_it",
                    {{"1;2"}, {"1,5"}, {"a" + nbsp + "b"}, {"3"}},
                    "\"1;2\"\n\"1,5\"\n\"a" + nbsp + "b\"\n3"},
        WrittenCase{"a_comma_under_a_decimal_comma_stays_bare", {{"1,5"}, {"2"}}, "1,5\n2", u','},
        WrittenCase{"quotes_are_doubled", {{"a\"b", "\""}}, "\"a\"\"b\"\t\"\"\"\""},
        WrittenCase{"tabs_and_line_breaks_in_quotes",
                    {{"a\tb", "c\nd", "e\r"}},
                    "\"a\tb\"\t\"c\nd\"\t\"e\r\""},
        WrittenCase{"blanks_at_the_ends_in_quotes",
                    {{" a", "b ", nbsp}, {" ", "", "x"}},
                    "\" a\"\t\"b \"\t\"" + nbsp + "\"\n\" \"\t\tx"},
        WrittenCase{"an_empty_last_cell_of_a_lone_column", {{"1"}, {""}, {""}}, "1\n\n\"\""},
        WrittenCase{"a_single_empty_cell", {{""}}, "\"\""},
        WrittenCase{"an_empty_last_row_of_several_columns", {{"1", "2"}, {"", ""}}, "1\t2\n\t"}),
    test_names::byName);

// Unlike reading, writing HTML keeps U+2212 as it is and escapes only the markup characters, after
// a meta tag that declares UTF-8.
TEST(BlockAsHtml, a_table_of_escaped_cells_in_utf_8) {
    const CellTexts block = {{"1", "", "-2.5"}, {"a<b", "x&y", QString(QChar(0x2212)) + "3"}};
    EXPECT_EQ(app::blockAsHtml(block),
              "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
              "<table><tr><td>1</td><td></td><td>-2.5</td></tr>"
              "<tr><td>a&lt;b</td><td>x&amp;y</td><td>" +
                  QString(QChar(0x2212)) + "3</td></tr></table>");
}

struct SystemBlockCase {
    const char* name;
    QString pasted;
    CellTexts system;
    char decimalSeparator = '.';
};

void PrintTo(const SystemBlockCase& c, std::ostream* out) {
    *out << c.name;
}

class SystemBlock : public ::testing::TestWithParam<SystemBlockCase> {};

// What Ctrl+Shift+V makes of a block before it becomes a system.
TEST_P(SystemBlock, drops_trailing_empties_and_writes_file_numbers_in_the_users_format) {
    const engine::testing::DecimalSeparatorGuard separator(GetParam().decimalSeparator);
    const CellBlock system = app::systemBlock(parsed(GetParam().pasted));
    EXPECT_EQ(system.texts, GetParam().system);
    EXPECT_EQ(system.size, sizeOf(GetParam().system));
}

// Trailing empty rows and columns go while empty ones inside stay; numbers are rewritten in the
// separator's format, so "2.5" becomes "2,5", "1e3" becomes "1000" and "+7" becomes "7", while
// "1E309" and text that is no number stay as written.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SystemBlock,
    ::testing::Values(SystemBlockCase{"trailing_empty_rows_and_columns_go",
                                      "1\t2\t\t\n3\t4\t\t\n\t\t\t\n",
                                      {{"1", "2"}, {"3", "4"}}},
                      SystemBlockCase{"empty_cells_inside_stay",
                                      "1\t\t3\n\t\t\n4\t5\t",
                                      {{"1", "", "3"}, {"", "", ""}, {"4", "5", ""}}},
                      SystemBlockCase{"empty_lines_inside_stay_as_rows",
                                      "1\t2\n\n3\t4\n\n",
                                      {{"1", "2"}, {"", ""}, {"3", "4"}}},
                      SystemBlockCase{"all_empty", "\t\n\t", {}},
                      SystemBlockCase{"point_decimals_under_a_decimal_comma",
                                      "2.5\t-0.50\t1e3\n+7\t1,5\tabc",
                                      {{"2,5", "-0,5", "1000"}, {"7", "1,5", "abc"}},
                                      ','},
                      SystemBlockCase{"numbers_rewritten_under_a_decimal_point",
                                      "2.50\t1E0\n-3\tx1",
                                      {{"2.5", "1"}, {"-3", "x1"}}},
                      SystemBlockCase{"a_number_too_large_for_a_double_stays_as_written",
                                      "1E309\t1\n2\t3",
                                      {{"1E309", "1"}, {"2", "3"}}}),
    test_names::byName);

// "r.c" in row r, column c, tab-separated.
QString numberedBlock(int rows, int columns) {
    QString text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            text += QStringLiteral("%1.%2").arg(r).arg(c) + (c + 1 < columns ? "\t" : "\n");
        }
    }
    return text;
}

// The kept texts are 20 rows of 21 cells, so "19.20" is the last cell kept, while the size, the
// occupied extent and systemBlock's size all stay at 25 x 30.
TEST(LargeBlock, is_counted_whole_and_kept_as_far_as_the_sheet_reaches) {
    const CellBlock block = parsed(numberedBlock(25, 30));
    EXPECT_EQ(block.size, (BlockSize{25, 30}));
    EXPECT_EQ(block.occupied, (BlockSize{25, 30}));
    ASSERT_EQ(sizeOf(block.texts), app::sheetCells);
    EXPECT_EQ(block.texts[19][20], "19.20");
    EXPECT_EQ(app::systemBlock(block).size, (BlockSize{25, 30}));
}

TEST(LargeBlock, a_text_beyond_the_kept_cells_still_counts_as_occupied) {
    QString text = QString("\t").repeated(40) + "\n";
    text += QString("\n").repeated(20) + QString("\t").repeated(25) + "x\n\t\n\n";
    const CellBlock block = parsed(text);
    EXPECT_EQ(block.size, (BlockSize{23, 41}));
    EXPECT_EQ(block.occupied, (BlockSize{22, 26}));
    EXPECT_EQ(sizeOf(block.texts), app::sheetCells);
    EXPECT_EQ(app::systemBlock(block).size, (BlockSize{22, 26}));
}

// One line of 6,000 tabs, then 6,000 lines of one cell: 18 KB that span 6,001 x 6,001 cells.
TEST(LargeBlock, the_18_kb_block_of_a_tab_line_and_one_cell_lines) {
    // 6,000 tabs make 6,001 columns, and the lines of "1" make 6,000 rows below the first, 6,001
    // in all; occupied spans only the first column, and the kept first row is all empty.
    const QString text = QString("\t").repeated(6000) + "\n" + QString("1\n").repeated(6000);
    const CellBlock block = parsed(text);
    EXPECT_EQ(block.size, (BlockSize{6001, 6001}));
    EXPECT_EQ(block.occupied, (BlockSize{6001, 1}));
    ASSERT_EQ(sizeOf(block.texts), app::sheetCells);
    EXPECT_EQ(block.texts[0], QStringList(21, QString()));
    QStringList second(21, QString());
    second[0] = "1";
    EXPECT_EQ(block.texts[19], second);
    EXPECT_EQ(app::systemBlock(block).size, (BlockSize{6001, 1}));
}

// Cell texts made of the pieces that reading treats specially, and of plain ones.
QString randomCell(std::mt19937& random) {
    static const QString pieces[] = {"1",  "-2,5", "x",     " ",   "  ",      QString(QChar::Nbsp),
                                     "\t", "\n",   "\r\n",  "\r",  "\"",      "\"\"",
                                     ";",  ",",    "\"a\"", "a b", "\" \"\t", "e\u00e9"};
    const int count = std::uniform_int_distribution<int>(0, 4)(random);
    QString cell;
    for (int i = 0; i < count; ++i) {
        cell +=
            pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    }
    return cell;
}

// Between 1 and 5 rows of 1 to 4 cells, every row as long as the others; about one cell in three
// is empty.
CellTexts randomBlock(std::mt19937& random) {
    // Lone columns and single rows often: their lines hold no tab, or only one line.
    const auto rows = std::uniform_int_distribution<qsizetype>(1, 5)(random);
    const auto columns = std::uniform_int_distribution<qsizetype>(1, 4)(random);
    CellTexts block(rows);
    for (QStringList& row : block) {
        for (qsizetype c = 0; c < columns; ++c) {
            row << (random() % 3 == 0 ? QString() : randomCell(random));
        }
    }
    return block;
}

// For any block of cell texts, what copy writes pastes back as the same cells.
TEST(CopyThenPaste, gives_back_every_block_of_cell_texts) {
    std::mt19937 random(2215);
    for (int i = 0; i < 20000; ++i) {
        const CellTexts block = randomBlock(random);
        const QChar decimalSymbol = random() % 2 == 0 ? u'.' : u',';
        const QString text = app::blockAsText(block, decimalSymbol);
        const CellBlock back = parsed(text, decimalSymbol);
        ASSERT_EQ(back.texts, block) << "block " << i << " written as\n" << text.toStdString();
        ASSERT_EQ(back.size, sizeOf(block)) << "block " << i;
    }
}

} // namespace
