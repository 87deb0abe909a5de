#pragma once

// "Open saved system": the dialog gives a path, and the whole file, its two counts and every
// value, is read and checked first. Only then does the load change the window, in one go: the
// counts size the sheet through the window's upravMriezku, each value goes into its cell as
// formatNumber text, and the result list is reset. A failure leaves everything as it was.

#include "engine/equation_model.h"
#include "engine/sheet_ports.h"
#include "files/byte_source.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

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

// Reads and checks the counts and every value, then sizes the sheet and writes the cells; nothing
// after the last value's line is read. Throws InOutError, CountRangeError or
// engine::OverflowError before anything changes; does not touch the result list.
void readSavedSystem(ByteSource& source, const LoadTargets& targets);

// Opens the file read-only, reads it, closes it, then resets the result list. An open failure
// throws InOutError before anything changes.
void loadSavedSystem(const std::string& path, const LoadTargets& targets);

// The whole command: on cancel only the result list is reset.
void openSavedSystem(OpenFileDialog& dialog, const LoadTargets& targets);

} // namespace files
