#pragma once

// The equation sheet's own rules over the string grid: its header row, and its range operations
// (read the selected range, paste a block into it, empty it, select it, point at one cell). A
// range is in sheet coordinates, rows from 1; the header row is never part of one.

#include "app/sheet/clipboard_block.h"

#include <QString>

namespace app {

class TStringGrid;

// The header of a column, from 0, on a sheet of that many columns: "x1" ... "xn" over the
// variables, "b" over the right-hand sides, the last column.
QString headerText(int column, int columns);
// How messages name a cell: "column x2 of equation 3".
QString cellName(int column, int row, int columns);
// Row 0 for the sheet's current size. Header cells beyond the current size keep their texts.
void writeHeaderRow(TStringGrid& grid);

struct SheetRange {
    int firstColumn = 0;
    int firstRow = 1;
    int lastColumn = 0;
    int lastRow = 1;
};

// The selected range, or the current cell when nothing is selected.
SheetRange selectedRange(const TStringGrid& grid);

// The range's texts exactly as stored, row by row.
CellTexts rangeTexts(const TStringGrid& grid, const SheetRange& range);

// Writes the block from the range's top-left cell to the right and down, cut off at the edge of
// the shown sheet and at the block's texts kept; a single text fills the whole range instead.
// Gives the range written.
SheetRange pasteBlock(TStringGrid& grid, const SheetRange& range, const CellBlock& block);

void emptyRange(TStringGrid& grid, const SheetRange& range);

// Makes the range the selection, its top-left cell the current cell.
void selectRange(TStringGrid& grid, const SheetRange& range);

// Makes the cell the sheet's current cell, scrolled into view, and gives the sheet the focus,
// so the user can correct it at once. A cell outside the shown sheet (a typed count can reach
// past it) leaves everything as it is.
void pointAtCell(TStringGrid& grid, int column, int row);

} // namespace app
