/*
 * Implements the engine's ports over the window's controls and hands the decimal separator to the
 * engine; ReadTrackingSheet notes each read before passing it on, so that a failed build can point
 * at a cell.
 */
#include "app/ports/engine_ports.h"

#include "app/vcl/tmemo.h"
#include "app/vcl/tmessageform.h"
#include "app/vcl/tstringgrid.h"
#include "engine/number_text.h"

namespace app {

// The shared engine value is overwritten, so later number texts use the new separator.
void useDecimalSeparator(char separator) {
    engine::decimalSeparator = separator;
}

std::string GridSheet::cellText(engine::SheetIndex column, engine::SheetIndex row) const {
    return grid_.cell(column, row).toStdString();
}

void GridSheet::setCellText(engine::SheetIndex column, engine::SheetIndex row,
                            std::string_view text) {
    grid_.setCell(column, row, fromUtf8(text));
}

std::string ReadTrackingSheet::cellText(engine::SheetIndex column, engine::SheetIndex row) const {
    // The cell is noted before the read, so its position is kept even if the wrapped read throws,
    // and each read replaces the one before.
    lastRead_.emplace(column, row);
    return sheet_.cellText(column, row);
}

void ReadTrackingSheet::setCellText(engine::SheetIndex column, engine::SheetIndex row,
                                    std::string_view text) {
    // Writes pass straight through and are not noted; only reads place a failure.
    sheet_.setCellText(column, row, text);
}

void MemoLines::clear() {
    memo_.clearLines();
}

void MemoLines::append(std::string_view line) {
    // Each engine line is converted from UTF-8 and added to the memo.
    memo_.addLine(fromUtf8(line));
}

void MessageBoxes::showMessage(std::string_view text) {
    ShowMessage(fromUtf8(text));
}

} // namespace app
