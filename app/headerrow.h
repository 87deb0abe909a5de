#pragma once

namespace app {

class TStringGrid;

// Row 0 for the sheet's current size: "x1" ... "xn" over the variables, "b" over the right-hand
// sides. Header cells beyond the current size keep their texts.
void writeHeaderRow(TStringGrid& grid);

} // namespace app
