#pragma once

// "Solve the system": the engine's sequence (build, clear the verdict, eliminate, present) as one
// undo step, with the window's two steps of its own.

#include "app/commands/window_parts.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
struct EquationModel;
}

namespace app {

// Whoever shows the work of a Solve (the steps view): told the system as built, or the cell that
// stopped the build, and when the command has ended either way.
class SolveWatcher {
public:
    virtual ~SolveWatcher() = default;
    // The model as built, before the elimination reduces it in place.
    virtual void built(const engine::EquationModel& system) = 0;
    // The build stopped at sheet cell (column, row) with this message.
    virtual void stoppedAtCell(int column, int row, const std::string& message) = 0;
    // The command has ended, whether it succeeded or not; the sheet shows what it left. After a
    // failure it is called before the failure reaches the error box, so it must deliver no
    // event then (post one instead).
    virtual void ended() = 0;

protected:
    SolveWatcher() = default;
    SolveWatcher(const SolveWatcher&) = default;
    SolveWatcher& operator=(const SolveWatcher&) = default;
};

// The whole command; build and present are the window's inicializujMatice and vypisVysledky.
// A watcher, when given, sees the system as built and the command's end.
void solveSystem(const WindowParts& window, const std::function<void()>& build,
                 const std::function<void()>& present, SolveWatcher* watcher = nullptr);

// The build: rows and cols of the sheet into engine::model. The error names the bad text, not
// its place; once its box is closed, the sheet makes that cell its current cell. A watcher, when
// given, is told that cell.
void readSheetIntoModel(const WindowParts& window, std::uint8_t rows, std::uint8_t cols,
                        SolveWatcher* watcher = nullptr);

// The presentation: the reduced matrix back into the sheet, and the values into the result list
// or the verdict in a message box.
void showResults(const WindowParts& window);

} // namespace app
