#pragma once

// "Solve the system": the engine's sequence (build, clear the verdict, eliminate, present) as one
// undo step, with the window's two steps of its own.

#include "app/commands/window_parts.h"

#include <cstdint>
#include <functional>

namespace app {

// The whole command; build and present are the window's inicializujMatice and vypisVysledky.
void solveSystem(const WindowParts& window, const std::function<void()>& build,
                 const std::function<void()>& present);

// The build: rows and cols of the sheet into engine::model. The error names the bad text, not
// its place; once its box is closed, the sheet makes that cell its current cell.
void readSheetIntoModel(const WindowParts& window, std::uint8_t rows, std::uint8_t cols);

// The presentation: the reduced matrix back into the sheet, and the values into the result list
// or the verdict in a message box.
void showResults(const WindowParts& window);

} // namespace app
