/*
 * Labels row 0 for the grid's current column count.
 */
#include "app/headerrow.h"

#include "app/vcl/tstringgrid.h"
#include "engine/number_text.h"

namespace app {

void writeHeaderRow(TStringGrid& grid) {
    const int last = grid.ColCount() - 1;
    // Every column but the last gets xN; 4 columns give x1, x2, x3, b.
    for (int i = 0; i < last; ++i) {
        grid.setCell(static_cast<std::uint8_t>(i), 0,
                     u'x' + QString::fromStdString(engine::formatInteger(i + 1)));
    }
    // The last column is always b, over the right-hand sides.
    grid.setCell(static_cast<std::uint8_t>(last), 0, QStringLiteral("b"));
}

} // namespace app
