/*
 * Tests the grid's data. CellStore keeps texts by column and row, each from 0 to 255, and keeps no
 * entry for an empty text. SheetModel is a Qt table model over that store: sheet row 0 is the
 * horizontal header, so sheet row r is model row r minus 1, while columns match. setCellText and
 * cellText take the column first. The model also keeps a revision count that grows only on real
 * changes, and marks that compare the shown sheet with an earlier state.
 */
#include "app/vcl/grid/cellstore.h"
#include "app/vcl/grid/sheetmodel.h"
#include "support/qt_printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

using app::CellStore;
using app::SheetModel;

TEST(CellStore, a_cell_never_written_reads_as_empty) {
    const CellStore store;
    // An unwritten cell reads as a default QString, even at the highest column and row.
    EXPECT_EQ(store.text(0, 0), QString());
    EXPECT_EQ(store.text(20, 20), QString());
    EXPECT_EQ(store.text(255, 255), QString());
}

TEST(CellStore, texts_are_kept_by_column_and_row) {
    CellStore store;
    store.setText(1, 2, QStringLiteral("a"));
    store.setText(2, 1, QStringLiteral("b"));
    store.setText(255, 0, QStringLiteral("c"));
    store.setText(0, 255, QStringLiteral("d"));
    EXPECT_EQ(store.text(1, 2), QStringLiteral("a"));
    EXPECT_EQ(store.text(2, 1), QStringLiteral("b"));
    EXPECT_EQ(store.text(255, 0), QStringLiteral("c"));
    EXPECT_EQ(store.text(0, 255), QStringLiteral("d"));
    EXPECT_EQ(store.text(1, 1), QString());
}

TEST(CellStore, emptying_a_cell_releases_it) {
    CellStore store;
    store.setText(3, 4, QStringLiteral("x"));
    store.setText(3, 4, QString());
    EXPECT_EQ(store.text(3, 4), QString());
    // filledCells counts only cells that hold text, so writing an empty text removes the cell
    // rather than keeping an empty one.
    EXPECT_EQ(store.filledCells(), 0);
    for (int c = 0; c <= 20; ++c) {
        // Writing empty texts to cells that never held any adds no entries.
        store.setText(static_cast<std::uint8_t>(c), 1, QString());
    }
    EXPECT_EQ(store.filledCells(), 0);
}

class SheetModelTest : public ::testing::Test {
protected:
    // A six by six sheet gives five model rows, because the header takes sheet row 0.
    SheetModel model{6, 6, nullptr};
};

TEST_F(SheetModelTest, row_0_is_the_header_and_sheet_row_r_is_model_row_r_minus_1) {
    model.setCellText(0, 0, QStringLiteral("x1"));
    model.setCellText(2, 1, QStringLiteral("7"));
    model.setCellText(5, 5, QStringLiteral("9"));
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "x1");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), "7");
    EXPECT_EQ(model.data(model.index(4, 5), Qt::EditRole).toString(), "9");
    // Only the horizontal header carries data; the vertical header is invalid.
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
}

// Texts live in the store whatever the sheet's size, so shrinking hides them and growing shows
// them again.
TEST_F(SheetModelTest, texts_outside_the_size_survive_every_resize) {
    model.setCellText(5, 5, QStringLiteral("edge"));
    model.setCellText(12, 14, QStringLiteral("far"));
    model.setRows(3);
    model.setColumns(3);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.cellText(5, 5), "edge");
    model.setRows(21);
    model.setColumns(21);
    EXPECT_EQ(model.data(model.index(4, 5), Qt::DisplayRole).toString(), "edge");
    // Model row 13 is sheet row 14, so this index shows the text written at column 12, row 14.
    EXPECT_EQ(model.data(model.index(13, 12), Qt::DisplayRole).toString(), "far");
}

TEST_F(SheetModelTest, every_cell_is_editable_and_an_edit_stores_the_text) {
    const QModelIndex cell = model.index(1, 3);
    EXPECT_TRUE(model.flags(cell).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.setData(cell, QStringLiteral("2.5"), Qt::EditRole));
    EXPECT_EQ(model.cellText(3, 2), "2.5");
    // Only EditRole writes are accepted; a write in another role returns false and leaves the text
    // as it was.
    EXPECT_FALSE(model.setData(cell, QStringLiteral("x"), Qt::DecorationRole));
    EXPECT_EQ(model.cellText(3, 2), "2.5");
}

// Writes beyond the current size are stored but emit no signal. The shown cell at column 1, row 2
// is reported as model index (1, 1). The header write at column 4 emits headerDataChanged with 4
// as its first section.
TEST_F(SheetModelTest, a_write_redraws_only_what_is_shown) {
    QSignalSpy cells(&model, &SheetModel::dataChanged);
    QSignalSpy headers(&model, &SheetModel::headerDataChanged);
    model.setCellText(1, 2, QStringLiteral("a"));  // shown cell
    model.setCellText(4, 0, QStringLiteral("x5")); // shown header
    model.setCellText(9, 2, QStringLiteral("b"));  // column beyond the size
    model.setCellText(1, 9, QStringLiteral("c"));  // row beyond the size
    model.setCellText(9, 0, QStringLiteral("h"));  // header beyond the size
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.at(0).at(0).toModelIndex(), model.index(1, 1));
    ASSERT_EQ(headers.count(), 1);
    EXPECT_EQ(headers.at(0).at(1).toInt(), 4);
    EXPECT_EQ(model.cellText(9, 0), "h");
}

// Growing from 6 to 8 sheet rows inserts model rows 5 to 6. Repeating the same count emits
// nothing. Shrinking to 4 removes model rows 3 to 6, and shrinking to 3 columns removes columns 3
// to 5.
TEST_F(SheetModelTest, resizing_announces_the_added_and_removed_rows_and_columns) {
    QSignalSpy rowsAdded(&model, &SheetModel::rowsInserted);
    QSignalSpy rowsRemoved(&model, &SheetModel::rowsRemoved);
    QSignalSpy columnsRemoved(&model, &SheetModel::columnsRemoved);
    model.setRows(8);
    model.setRows(8);
    model.setRows(4);
    model.setColumns(3);
    ASSERT_EQ(rowsAdded.count(), 1);
    EXPECT_EQ(rowsAdded.at(0).at(1).toInt(), 5); // model rows 5 and 6 are sheet rows 6 and 7
    EXPECT_EQ(rowsAdded.at(0).at(2).toInt(), 6);
    ASSERT_EQ(rowsRemoved.count(), 1);
    EXPECT_EQ(rowsRemoved.at(0).at(1).toInt(), 3);
    EXPECT_EQ(rowsRemoved.at(0).at(2).toInt(), 6);
    ASSERT_EQ(columnsRemoved.count(), 1);
    EXPECT_EQ(columnsRemoved.at(0).at(1).toInt(), 3);
    EXPECT_EQ(columnsRemoved.at(0).at(2).toInt(), 5);
}

// The revision count: every change of a text or a count is one revision, and a write that
// changes nothing is none.
TEST_F(SheetModelTest, counts_a_revision_for_every_change) {
    // The cases run in order on the same model, so each sees the state left by the one before; for
    // example, the_same_text_again writes the 7 that a_cell_written stored.
    const struct {
        const char* name;
        std::function<void(SheetModel&)> change;
        int revisions;
    } cases[] = {
        {"a_cell_written", [](SheetModel& m) { m.setCellText(1, 2, QStringLiteral("7")); }, 1},
        {"the_same_text_again", [](SheetModel& m) { m.setCellText(1, 2, QStringLiteral("7")); }, 0},
        {"a_cell_emptied", [](SheetModel& m) { m.setCellText(1, 2, QString()); }, 1},
        {"an_empty_cell_emptied", [](SheetModel& m) { m.setCellText(1, 2, QString()); }, 0},
        {"a_header_cell", [](SheetModel& m) { m.setCellText(0, 0, QStringLiteral("x1")); }, 1},
        {"a_cell_beyond_the_size", [](SheetModel& m) { m.setCellText(9, 9, QStringLiteral("f")); },
         1},
        {"an_edit",
         [](SheetModel& m) { m.setData(m.index(0, 0), QStringLiteral("3"), Qt::EditRole); }, 1},
        {"more_rows", [](SheetModel& m) { m.setRows(9); }, 1},
        {"fewer_rows", [](SheetModel& m) { m.setRows(4); }, 1},
        {"the_same_row_count", [](SheetModel& m) { m.setRows(4); }, 0},
        {"more_columns", [](SheetModel& m) { m.setColumns(10); }, 1},
        {"fewer_columns", [](SheetModel& m) { m.setColumns(3); }, 1},
        {"the_same_column_count", [](SheetModel& m) { m.setColumns(3); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = model.revision();
        c.change(model);
        // The difference is taken in unsigned 64 bits, so the revision value itself never has to
        // be known.
        EXPECT_EQ(model.revision() - before, static_cast<std::uint64_t>(c.revisions));
    }
}

// A mark tells whether the shown sheet has changed since it was taken: its counts and the texts
// of its equation rows. A cell changed and changed back again is unchanged.
TEST_F(SheetModelTest, a_mark_tells_whether_the_shown_sheet_has_changed) {
    // The mark is taken after this write, so 7 at column 1, row 2 is the state it compares
    // against.
    model.setCellText(1, 2, QStringLiteral("7"));
    const SheetModel::Mark mark = model.mark();
    EXPECT_FALSE(model.changedSince(mark));
    model.setCellText(1, 2, QStringLiteral("8"));
    EXPECT_TRUE(model.changedSince(mark));
    model.setCellText(1, 2, QStringLiteral("7"));
    EXPECT_FALSE(model.changedSince(mark)) << "changed back";
    model.setCellText(0, 5, QStringLiteral("2"));
    EXPECT_TRUE(model.changedSince(mark)) << "the last equation row";
    model.setCellText(0, 5, QString());
    // Column 5 is emptied first, so the only difference left is the row count; going back to 6
    // rows then matches the mark again.
    model.setRows(5);
    EXPECT_TRUE(model.changedSince(mark)) << "one row fewer";
    model.setRows(6);
    EXPECT_FALSE(model.changedSince(mark));
    model.setColumns(7);
    EXPECT_TRUE(model.changedSince(mark)) << "one column more";
    model.setColumns(6);
    model.setCellText(9, 2, QStringLiteral("hidden"));
    model.setCellText(2, 0, QStringLiteral("x3"));
    // A cell in a column beyond the six shown, and a header text, do not take part in the
    // comparison.
    EXPECT_FALSE(model.changedSince(mark)) << "a hidden cell and the header row are not the system";
    // The mark holds its own cell texts, which still read 7 after all the edits to the sheet.
    EXPECT_EQ(mark.cells.text(1, 2), "7") << "the mark keeps its texts while the sheet changes";
}

} // namespace
