#pragma once

// The window's side of the engine's ports: the sheet's cells, the result list's lines and the
// message box, each over its control. Engine texts are UTF-8, the controls' are QString.

#include "engine/sheet_ports.h"

namespace app {

class TMemo;
class TStringGrid;

class GridSheet : public engine::CellSheet {
public:
    explicit GridSheet(TStringGrid& grid) : grid_(grid) {}
    std::string cellText(engine::SheetIndex column, engine::SheetIndex row) const override;
    void setCellText(engine::SheetIndex column, engine::SheetIndex row,
                     std::string_view text) override;

private:
    TStringGrid& grid_;
};

class MemoLines : public engine::ResultList {
public:
    explicit MemoLines(TMemo& memo) : memo_(memo) {}
    void clear() override;
    void append(std::string_view line) override;

private:
    TMemo& memo_;
};

class MessageBoxes : public engine::MessageBox {
public:
    void showMessage(std::string_view text) override;
};

} // namespace app
