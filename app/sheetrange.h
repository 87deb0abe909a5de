#pragma once

// The range operations of the equation sheet: copy the selected range, paste a block into it,
// empty it. A range is in sheet coordinates, rows from 1; the header row is never part of one.

#include "app/clipboardblock.h"

namespace app {

class TStringGrid;

struct SheetRange {
    int firstColumn = 0;
    int firstRow = 1;
    int lastColumn = 0;
    int lastRow = 1;
};

// The selected range, or the current cell when nothing is selected.
SheetRange selectedRange(const TStringGrid& grid);

// The range's texts exactly as stored, row by row.
CellBlock rangeTexts(const TStringGrid& grid, const SheetRange& range);

// Writes the block from the range's top-left cell to the right and down, cut off at the edge of
// the shown sheet; a single text fills the whole range instead. Gives the range written.
SheetRange pasteBlock(TStringGrid& grid, const SheetRange& range, const CellBlock& block);

void emptyRange(TStringGrid& grid, const SheetRange& range);

// Makes the range the selection, its top-left cell the current cell.
void selectRange(TStringGrid& grid, const SheetRange& range);

} // namespace app
