/*
 * Maps between the sheet's cell coordinates, where row 0 is the header row, and the view's model
 * indexes, which sit one row lower. It turns selections into ranges, reads a range's texts and
 * writes blocks from the clipboard into the grid. headerText and cellName name columns for the
 * header and for messages. pasteBlock and selectRange both return or take the same SheetRange, so
 * a paste can be followed by selecting what it wrote.
 */
#include "app/sheet/sheet_range.h"

#include "app/vcl/tstringgrid.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <cstdint>

namespace app {

namespace {

void setCell(TStringGrid& grid, int column, int row, const QString& text) {
    grid.setCell(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), text);
}

} // namespace

QString headerText(int column, int columns) {
    // Every column but the last is an unknown, and the last is the right-hand side; with 4 columns
    // the headers are x1, x2, x3, b.
    return column < columns - 1 ? u'x' + QString::number(column + 1) : QStringLiteral("b");
}

QString cellName(int column, int row, int columns) {
    return QStringLiteral("column %1 of equation %2").arg(headerText(column, columns)).arg(row);
}

void writeHeaderRow(TStringGrid& grid) {
    const int columns = grid.ColCount();
    for (int i = 0; i < columns; ++i) {
        grid.setCell(static_cast<std::uint8_t>(i), 0, headerText(i, columns));
    }
}

SheetRange selectedRange(const TStringGrid& grid) {
    // Model rows are one below sheet rows, hence the +1 on each row here.
    const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        // With nothing selected, the current cell is the range; an invalid index gives -1, clamped
        // to column 0, row 1.
        const QModelIndex current = grid.currentIndex();
        const int column = std::max(current.column(), 0);
        const int row = std::max(current.row(), 0) + 1;
        return {column, row, column, row};
    }
    SheetRange range{selected.front().column(), selected.front().row() + 1,
                     selected.front().column(), selected.front().row() + 1};
    for (const QModelIndex& cell : selected) {
        range.firstColumn = std::min(range.firstColumn, cell.column());
        range.lastColumn = std::max(range.lastColumn, cell.column());
        range.firstRow = std::min(range.firstRow, cell.row() + 1);
        range.lastRow = std::max(range.lastRow, cell.row() + 1);
    }
    return range;
}

CellTexts rangeTexts(const TStringGrid& grid, const SheetRange& range) {
    CellTexts block;
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        QStringList texts;
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            texts << grid.cell(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
        }
        block << texts;
    }
    return block;
}

SheetRange pasteBlock(TStringGrid& grid, const SheetRange& range, const CellBlock& block) {
    // An empty block writes nothing and leaves the range as it was.
    if (block.texts.isEmpty()) {
        return range;
    }
    const CellTexts& texts = block.texts;
    // A single text fills every cell of the range, as a spreadsheet does.
    if (!holdsSeveralCells(block)) {
        for (int row = range.firstRow; row <= range.lastRow; ++row) {
            for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
                setCell(grid, column, row, texts.front().front());
            }
        }
        return range;
    }
    // Several cells are anchored at the range's first cell and cut at the grid's edge. For
    // example, 3 rows of 2 at column 1, row 2, in a grid of 3 columns and 4 rows, give lastColumn
    // = min(1+2, 3)-1 = 2 and lastRow = min(2+3, 4)-1 = 3.
    const int lastColumn =
        std::min<int>(range.firstColumn + static_cast<int>(texts.front().size()), grid.ColCount()) -
        1;
    const int lastRow =
        std::min<int>(range.firstRow + static_cast<int>(texts.size()), grid.RowCount()) - 1;
    for (int row = range.firstRow; row <= lastRow; ++row) {
        const QStringList& rowTexts = texts[row - range.firstRow];
        for (int column = range.firstColumn; column <= lastColumn; ++column) {
            setCell(grid, column, row, rowTexts[column - range.firstColumn]);
        }
    }
    // Returns the cells actually written, which may be smaller than the block.
    return {range.firstColumn, range.firstRow, lastColumn, lastRow};
}

void emptyRange(TStringGrid& grid, const SheetRange& range) {
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            setCell(grid, column, row, {});
        }
    }
}

void selectRange(TStringGrid& grid, const SheetRange& range) {
    const QAbstractItemModel& model = *grid.model();
    const QModelIndex first = model.index(range.firstRow - 1, range.firstColumn);
    // The first cell becomes current without changing the selection, and the whole range is then
    // selected in place of the old one.
    grid.selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    grid.selectionModel()->select(
        QItemSelection(first, model.index(range.lastRow - 1, range.lastColumn)),
        QItemSelectionModel::ClearAndSelect);
}

void pointAtCell(TStringGrid& grid, int column, int row) {
    // The header row and cells outside the grid are ignored; nothing moves.
    if (row < 1 || row >= grid.RowCount() || column < 0 || column >= grid.ColCount()) {
        return;
    }
    const QModelIndex cell = grid.model()->index(row - 1, column);
    grid.selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    grid.scrollTo(cell);
    grid.setFocus(Qt::OtherFocusReason);
}

} // namespace app
