#include "app/commands/solve.h"

#include "app/ports/engine_ports.h"
#include "app/sheet/sheet_range.h"
#include "app/undo/window_history.h"
#include "app/vcl/tapplication.h"
#include "app/vcl/tstringgrid.h"
#include "engine/equation_model.h"
#include "engine/solve_command.h"

#include <QPointer>

namespace app {

namespace {

class WindowSteps : public engine::SolveSteps {
public:
    WindowSteps(const std::function<void()>& build, const std::function<void()>& present)
        : build_(build), present_(present) {}
    void build() override { build_(); }
    void present() override { present_(); }

private:
    const std::function<void()>& build_;
    const std::function<void()>& present_;
};

} // namespace

void solveSystem(const WindowParts& window, const std::function<void()>& build,
                 const std::function<void()>& present) {
    window.history.record(QStringLiteral("Solve the system"), [&build, &present] {
        WindowSteps steps(build, present);
        engine::solveSystem(engine::model, steps);
    });
}

void readSheetIntoModel(const WindowParts& window, std::uint8_t rows, std::uint8_t cols) {
    GridSheet grid(window.grid);
    ReadTrackingSheet sheet(grid);
    try {
        engine::buildModel(engine::model, rows, cols, sheet);
    } catch (...) {
        if (const auto cell = sheet.lastRead()) {
            TApplication::afterFailureShown([grid = QPointer(&window.grid), cell = *cell] {
                if (grid) {
                    pointAtCell(*grid, cell.first, cell.second);
                }
            });
        }
        throw;
    }
}

void showResults(const WindowParts& window) {
    GridSheet sheet(window.grid);
    MemoLines results(window.results);
    MessageBoxes messages;
    engine::presentResults(engine::model, sheet, results, messages);
}

} // namespace app
