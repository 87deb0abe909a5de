#pragma once

// The window's two parts of "Solve the system": reading the sheet into the model
// (inicializujMatice) and presenting what the elimination left there (vypisVysledky). The
// command's order itself is read in TForm1::Button3Click.

#include "app/commands/window_parts.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace app {

// The build stopped at sheet cell (column, row): what() is the engine's message for its text.
class BadCellError : public std::runtime_error {
public:
    BadCellError(int column, int row, const std::string& message)
        : std::runtime_error(message), column_(column), row_(row) {}
    int column() const { return column_; }
    int row() const { return row_; }

private:
    int column_;
    int row_;
};

// The build: rows and cols of the sheet into engine::model. A cell that is not a number throws
// BadCellError with the engine's message, which names the bad text, not its place; once its box
// is closed, the sheet makes that cell its current cell.
void readSheetIntoModel(const WindowParts& window, std::uint8_t rows, std::uint8_t cols);

// The presentation: the reduced matrix back into the sheet, and the values into the result list
// or the verdict in a message box.
void showResults(const WindowParts& window);

} // namespace app
