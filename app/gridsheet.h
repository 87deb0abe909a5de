#pragma once

#include "engine/sheet_ports.h"

namespace app {

class TStringGrid;

// The engine's cell sheet over the window's string grid.
class GridSheet : public engine::CellSheet {
public:
    explicit GridSheet(TStringGrid& grid) : grid_(grid) {}
    std::string cellText(engine::SheetIndex column, engine::SheetIndex row) const override;
    void setCellText(engine::SheetIndex column, engine::SheetIndex row,
                     std::string_view text) override;

private:
    TStringGrid& grid_;
};

} // namespace app
