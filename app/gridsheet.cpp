/*
 * Reads and writes grid cells for the engine, with UTF-8 text on the engine's side.
 */
#include "app/gridsheet.h"

#include "app/utf8text.h"
#include "app/vcl/tstringgrid.h"

namespace app {

std::string GridSheet::cellText(engine::SheetIndex column, engine::SheetIndex row) const {
    // toStdString gives UTF-8.
    return grid_.cell(column, row).toStdString();
}

void GridSheet::setCellText(engine::SheetIndex column, engine::SheetIndex row,
                            std::string_view text) {
    // The engine's UTF-8 text becomes a QString for the grid.
    grid_.setCell(column, row, fromUtf8(text));
}

} // namespace app
