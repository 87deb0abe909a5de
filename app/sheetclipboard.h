#pragma once

// The equation sheet's side of the system clipboard.

#include "app/clipboardblock.h"

namespace app {

class TStringGrid;

// The selected range (or the current cell) as tab-separated text and as an HTML table.
void copySelectionToClipboard(const TStringGrid& grid);

// The clipboard's text read as a block; empty when it holds no text.
CellBlock clipboardBlock();

} // namespace app
