#pragma once

// The two commands that empty cells, each one undo step.

#include "app/commands/window_parts.h"

namespace app {

// "Clear matrix": every equation cell of the largest sheet, whatever size is shown now, and a
// reset result list. The counters, the sheet's size and the header row stay.
void clearMatrix(const WindowParts& window);

// Delete or Backspace in the sheet: the selected cells, or the current cell.
void deleteSelection(const WindowParts& window);

} // namespace app
