#pragma once

// The engine's ports over the window's controls: its cell sheet over the string grid, its result
// list over the memo, its message box over the program's message box. Engine texts are UTF-8,
// the controls' are QString.

#include "engine/sheet_ports.h"

#include <QString>

#include <optional>
#include <string_view>
#include <utility>

namespace app {

class TMemo;
class TStringGrid;

inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Hands the regional decimal symbol to the number texts; the application calls it at start-up
// and whenever the desktop announces new regional settings.
void useDecimalSeparator(char separator);

class GridSheet : public engine::CellSheet {
public:
    explicit GridSheet(TStringGrid& grid) : grid_(grid) {}
    std::string cellText(engine::SheetIndex column, engine::SheetIndex row) const override;
    void setCellText(engine::SheetIndex column, engine::SheetIndex row,
                     std::string_view text) override;

private:
    TStringGrid& grid_;
};

// Passes every read and write on to the sheet it wraps, noting which cell was read last. The
// model's build reads the cells one at a time and converts each before reading the next, so
// when the build fails, the last cell it read is the one that is not a number.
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

class MemoLines : public engine::ResultList {
public:
    explicit MemoLines(TMemo& memo) : memo_(memo) {}
    void clear() override;
    void append(std::string_view line) override;

private:
    TMemo& memo_;
};

// Each message in a message box.
class MessageBoxes : public engine::MessageBox {
public:
    void showMessage(std::string_view text) override;
};

} // namespace app
