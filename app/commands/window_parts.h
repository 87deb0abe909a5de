#pragma once

// What the window's commands work on: the controls they read and change, the undo history that
// keeps each command as one step, and the window's own sizing.

#include <cstdint>
#include <functional>

namespace app {

class TMemo;
class TOpenDialog;
class TStringGrid;
class WindowHistory;

struct WindowParts {
    TStringGrid& grid;
    TMemo& results;
    TOpenDialog& openDialog;
    WindowHistory& history;
    // The window's upravMriezku: sets both counters, sizes the sheet from them and writes the
    // header row.
    std::function<void(std::uint8_t rows, std::uint8_t columns)> resize;
};

} // namespace app
