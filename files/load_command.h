#pragma once

// "Open saved system": the dialog gives a path, and the whole file, its two counts and every
// value, is read and checked first. Only then does the load change the window, in one go, by the
// apply that every system read and checked goes through, a file's or a pasted block's: the
// model's counts, the counters and the sheet's size through the window's upravMriezku, each
// cell's text, and a reset result list. A failure leaves everything as it was.

#include "engine/equation_model.h"
#include "engine/sheet_ports.h"
#include "files/byte_source.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace files {

// The window's sizing operation: sets both counters (which keep 2..20), sizes the sheet from
// them and writes the header row.
class SheetSizer {
public:
    virtual ~SheetSizer() = default;
    virtual void upravMriezku(std::uint8_t rows, std::uint8_t columns) = 0;
};

// The open-file dialog: the chosen path in the file system's encoding, or nothing on cancel.
class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;
    virtual std::optional<std::string> askForFile() = 0;
};

// Whether a system of these counts fits the sheet: 2 to 20 equations and 2 to 20 variables.
bool countsFitSheet(std::int32_t equations, std::int32_t variables);

// The refusal of counts outside the sheet, worded alike whatever they came from: source names
// it ("The file"), system what it should hold ("a saved system").
std::string countRangeMessage(const std::string& source, const std::string& system,
                              std::int32_t equations, std::int32_t variables);

// A file whose counts lie outside what the sheet can show. Such a file is refused before
// anything changes; read literally, its values would land in cells outside the sheet.
class CountRangeError : public std::runtime_error {
public:
    CountRangeError(std::int32_t equations, std::int32_t variables);
};

struct LoadTargets {
    engine::EquationModel& model;
    SheetSizer& sizer;
    engine::CellSheet& sheet;
    engine::ResultList& results;
};

// A system read and checked, not yet shown: its counts and every cell's text, row by row, each
// row its coefficients and then its right-hand side (equations times variables + 1 texts).
struct SystemTexts {
    std::uint8_t equations = 0;
    std::uint8_t variables = 0;
    std::vector<std::string> cells;
};

// Reads and checks the counts and every value, each value as its formatNumber text; nothing
// after the last value's line is read. Throws InOutError, CountRangeError or
// engine::OverflowError.
SystemTexts readSavedSystem(ByteSource& source);

// Shows a system read and checked, whatever it came from: sets the model's counts and drops its
// typed fractions, sizes the sheet through upravMriezku, writes every cell's text as it is, and
// resets the result list.
void applySystem(const SystemTexts& system, const LoadTargets& targets);

// Opens the file read-only, reads it and closes it, then applies it. An open failure throws
// InOutError before anything changes.
void loadSavedSystem(const std::string& path, const LoadTargets& targets);

// The whole command: on cancel only the result list is reset.
void openSavedSystem(OpenFileDialog& dialog, const LoadTargets& targets);

} // namespace files
