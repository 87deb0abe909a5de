#pragma once

// "Open saved system": the dialog gives a path, the file's two counts size the sheet through
// the window's upravMriezku, and each value goes into its cell as formatNumber text the moment
// it has been read and checked. A failure ends the load where it happens, leaving what was
// written so far; the result list is reset only when the load (or the dialog) ends normally.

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

// Steps from the counts to the last cell, over any byte source. Throws InOutError,
// CountRangeError or engine::OverflowError; does not touch the result list.
void readSavedSystem(ByteSource& source, const LoadTargets& targets);

// Opens the file read-only, reads it, closes it, then resets the result list. An open failure
// throws InOutError before anything changes.
void loadSavedSystem(const std::string& path, const LoadTargets& targets);

// The whole command: on cancel only the result list is reset.
void openSavedSystem(OpenFileDialog& dialog, const LoadTargets& targets);

} // namespace files
