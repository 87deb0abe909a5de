/*
 * Adapts the grid, memo and message box to the engine's ports, converting between UTF-8 engine
 * text and QString.
 */
#include "app/engineports.h"

#include "app/vcl/tmemo.h"
#include "app/vcl/tmessageform.h"
#include "app/vcl/tstringgrid.h"

namespace app {

namespace {

QString fromUtf8(std::string_view text) {
    // The explicit length means the view need not be null-terminated.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::string GridSheet::cellText(engine::SheetIndex column, engine::SheetIndex row) const {
    // toStdString gives UTF-8, which matches the engine's texts.
    return grid_.cell(column, row).toStdString();
}

void GridSheet::setCellText(engine::SheetIndex column, engine::SheetIndex row,
                            std::string_view text) {
    // The engine's UTF-8 text is converted to QString before it goes into the cell.
    grid_.setCell(column, row, fromUtf8(text));
}

void MemoLines::clear() {
    memo_.clearLines();
}

void MemoLines::append(std::string_view line) {
    memo_.addLine(fromUtf8(line));
}

void MessageBoxes::showMessage(std::string_view text) {
    ShowMessage(fromUtf8(text));
}

} // namespace app
