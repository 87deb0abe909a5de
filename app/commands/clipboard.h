#pragma once

// The sheet's clipboard keys that change it, each one undo step: Ctrl+X cuts the selected cells,
// Ctrl+V writes the clipboard's block into the sheet shown, Ctrl+Shift+V reads it as a whole
// system, as "Open saved system" reads a file.

#include "app/commands/window_parts.h"
#include "app/sheet/clipboard_block.h"
#include "engine/system_limits.h"

namespace app {

// A block's cells beyond what the largest sheet holds are counted, never kept.
inline constexpr BlockSize sheetCells{engine::mostEquations, engine::mostVariables + 1};

// The clipboard's block, read with the user's decimal symbol.
CellBlock clipboardBlock();

// Ctrl+C: the selected cells (or the current cell), written with the user's decimal symbol.
void copySelectionToClipboard(const TStringGrid& grid);

// The block as Ctrl+Shift+V pastes it: without its trailing empty rows and columns, and each
// cell that is a number in a saved file's syntax (a point as the decimal symbol) and fits a
// double written in the user's format, as a load writes it; any other cell as it is.
CellBlock systemBlock(const CellBlock& block);

// Copies the selected cells (or the current cell) as Ctrl+C does, then empties them.
void cutSelection(const WindowParts& window);

// From the current cell to the right and down, within the sheet shown; a single text fills the
// selected range. The counts stay as they are.
void pasteIntoSheet(const WindowParts& window);

// The block's rows are the equations, its last column the right-hand sides; the counters and
// the sheet take its size. A block outside 2 to 20 of each is refused before anything changes.
void pasteAsSystem(const WindowParts& window);

} // namespace app
