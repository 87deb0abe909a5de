#pragma once

namespace app {

class TStringGrid;

// Makes the cell the sheet's current cell, scrolled into view, and gives the sheet the focus,
// so the user can correct it at once. A cell outside the shown sheet (a typed count can reach
// past it) leaves everything as it is.
void pointAtCell(TStringGrid& grid, int column, int row);

} // namespace app
