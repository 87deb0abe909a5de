/*
 * Checks how clipboard text becomes rows of cells and how a block turns back into text and an HTML
 * table. Each case pairs an input text with the rows expected from app::parseCellBlock. The cases
 * fix the order in which separators win: tab, then semicolon, then runs of spaces. They also cover
 * line-break handling and the padding of ragged rows with empty cells.
 */
#include "app/sheet/clipboard_block.h"
#include "qt_printers.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using app::CellBlock;

// One parse case: name labels the generated test, text is the clipboard input and block holds the
// rows expected.
struct BlockCase {
    const char* name;
    QString text;
    CellBlock block;
};

// Lets gtest show a failing case by its name instead of dumping its fields.
void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseCellBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ParseCellBlock, reads_rows_and_cells) {
    const CellBlock block = app::parseCellBlock(GetParam().text);
    // Sizes are asserted first, so the loop never indexes past the end of the expected block; rows
    // are then compared one by one, so a failure names its row.
    ASSERT_EQ(block.size(), GetParam().block.size());
    for (qsizetype r = 0; r < block.size(); ++r) {
        EXPECT_EQ(block[r], GetParam().block[r]) << "row " << r;
    }
}

// A no-break space, used to build an input whose cells are parted by it as by ordinary spaces.
const QString nbsp(QChar::Nbsp);

// In the semicolon case a comma inside a cell stays text ("2,5"), and the spaces round a cell are
// dropped ("4; 5 ;6" gives 4, 5, 6).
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
        BlockCase{"only_line_breaks", "\r\n\n", {}}),
    test_names::byName);

// blockAsText joins cells with tabs and rows with a line feed, with no final line break. Parsing
// that text gives the same block back, the empty middle cell included. The HTML form escapes the <
// and & inside cells.
TEST(CellBlockText, rows_by_line_feeds_cells_by_tabs_and_round_trips) {
    const CellBlock block = {{"1", "", "-2.5"}, {"a<b", "x&y", "3"}};
    EXPECT_EQ(app::blockAsText(block), "1\t\t-2.5\na<b\tx&y\t3");
    EXPECT_EQ(app::parseCellBlock(app::blockAsText(block)), block);
    EXPECT_EQ(app::blockAsHtml(block),
              "<table><tr><td>1</td><td></td><td>-2.5</td></tr>"
              "<tr><td>a&lt;b</td><td>x&amp;y</td><td>3</td></tr></table>");
}

} // namespace
