/*
 * Connects the grid to the engine's model: the build reads through a read-tracking wrapper so that
 * a failure can be tied to a cell, and the results come back through the grid, memo and message
 * box ports.
 */
#include "app/commands/solve.h"

#include "app/ports/engine_ports.h"
#include "app/sheet/sheet_range.h"
#include "app/vcl/tapplication.h"
#include "app/vcl/tstringgrid.h"
#include "engine/equation_model.h"
#include "engine/solve_command.h"

#include <QPointer>

#include <exception>

namespace app {

void readSheetIntoModel(const WindowParts& window, std::uint8_t rows, std::uint8_t cols) {
    GridSheet grid(window.grid);
    ReadTrackingSheet sheet(grid);
    try {
        engine::buildModel(engine::model, rows, cols, sheet);
    } catch (const std::exception& failure) {
        const auto cell = sheet.lastRead();
        if (!cell) {
            // With no cell read yet, the failure cannot be placed, so it is rethrown unchanged.
            throw;
        }
        // The QPointer makes the deferred move to the cell do nothing if the grid is gone by the
        // time the box closes.
        TApplication::afterFailureShown([grid = QPointer(&window.grid), cell = *cell] {
            if (grid) {
                pointAtCell(*grid, cell.first, cell.second);
            }
        });
        // The cell is copied out before the throw, because the sheet and its record end with this
        // scope.
        throw BadCellError(cell->first, cell->second, failure.what());
    }
}

void showResults(const WindowParts& window) {
    GridSheet sheet(window.grid);
    MemoLines results(window.results);
    MessageBoxes messages;
    engine::presentResults(engine::model, sheet, results, messages);
}

} // namespace app
