#pragma once

// Finding the cell a Solve stopped at: the model's build reads the cells one at a time and
// converts each before reading the next, so when the build fails, the last cell it read is the
// one that is not a number.

#include "engine/sheet_ports.h"

#include <optional>
#include <utility>

namespace app {

class TStringGrid;

// Passes every read and write on to the sheet it wraps, noting which cell was read last.
class ReadTrackingSheet : public engine::CellSheet {
public:
    explicit ReadTrackingSheet(engine::CellSheet& sheet) : sheet_(sheet) {}
    std::string cellText(engine::SheetIndex column, engine::SheetIndex row) const override;
    void setCellText(engine::SheetIndex column, engine::SheetIndex row,
                     std::string_view text) override;

    // (column, row) of the last cell read, if any.
    std::optional<std::pair<int, int>> lastRead() const { return lastRead_; }

private:
    engine::CellSheet& sheet_;
    mutable std::optional<std::pair<int, int>> lastRead_;
};

// Makes the cell the sheet's current cell, scrolled into view, and gives the sheet the focus,
// so the user can correct it at once. A cell outside the shown sheet (a typed count can reach
// past it) leaves everything as it is.
void pointAtCell(TStringGrid& grid, int column, int row);

} // namespace app
