// What reading a pasted block holds on the heap at its most, beside the text's own size: one
// line of the text at a time and the cells that the largest sheet holds, never the block's rows
// times its widest row (6,001 x 6,001 empty cells for the 18 KB text below).

#include "app/commands/clipboard.h"
#include "app/sheet/clipboard_block.h"
#include "counting_allocator.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

namespace {

using app::BlockSize;

// A line of `width` tabs, then `lines` lines of one cell.
QString tabLineThenCells(int width, int lines) {
    return QString("\t").repeated(width) + "\n" + QString("1\n").repeated(lines);
}

struct MemoryCase {
    const char* name;
    QString text;
    BlockSize size;
};

void PrintTo(const MemoryCase& c, std::ostream* out) {
    *out << c.name;
}

// The bound: 16 bytes a character of the text, which is 2 bytes a character itself: the line
// being read holds 4 bytes a character (the character and whether it was quoted), the kept
// cells' texts 2 at most, each in a list that grows by doubling and may be moved while it grows;
// and a fixed allowance for the kept cells' lists.
std::size_t boundFor(const QString& text) {
    return 16 * static_cast<std::size_t>(text.size()) + 64 * 1024;
}

class PasteMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(PasteMemory, reading_holds_a_few_times_the_texts_size) {
    const MemoryCase& c = GetParam();
    const counting_allocator::PeakSince peak;
    const app::CellBlock block = app::parseCellBlock(c.text, u'.', app::sheetCells);
    const std::size_t held = peak.bytes();
    std::printf("%s: %lld characters, %zu bytes held at most, bound %zu\n", c.name,
                static_cast<long long>(c.text.size()), held, boundFor(c.text));
    EXPECT_EQ(block.size.rows, c.size.rows);
    EXPECT_EQ(block.size.columns, c.size.columns);
    EXPECT_LE(held, boundFor(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PasteMemory,
    ::testing::Values(
        MemoryCase{"the_18_kb_block", tabLineThenCells(6000, 6000), {6001, 6001}},
        MemoryCase{"ten_times_larger", tabLineThenCells(60000, 60000), {60001, 60001}},
        MemoryCase{"quoted_rows", QString("\"a\"\"b\";\"c\nd\";3\n").repeated(20000), {20000, 3}},
        MemoryCase{"one_long_line", QString("12;").repeated(100000), {1, 100001}}),
    test_names::byName);

// The counter sees what Qt's containers allocate: a bound it checks is a bound on the heap.
TEST(CountingAllocator, sees_a_qt_text_being_made) {
    const counting_allocator::PeakSince peak;
    const QString text = QString("x").repeated(1000000);
    EXPECT_GE(peak.bytes(), 2000000U);
    EXPECT_EQ(text.size(), 1000000);
}

} // namespace
