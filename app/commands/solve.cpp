#include "app/commands/solve.h"

#include "app/ports/engine_ports.h"
#include "app/sheet/sheet_range.h"
#include "app/undo/window_history.h"
#include "app/vcl/tapplication.h"
#include "app/vcl/tstringgrid.h"
#include "engine/equation_model.h"
#include "engine/solve_command.h"

#include <QPointer>

#include <exception>
#include <string>

namespace app {

namespace {

class WindowSteps : public engine::SolveSteps {
public:
    WindowSteps(const std::function<void()>& build, const std::function<void()>& present,
                SolveWatcher* watcher)
        : build_(build), present_(present), watcher_(watcher) {}
    void build() override { build_(); }
    void built(const engine::EquationModel& system) override {
        if (watcher_ != nullptr) {
            watcher_->built(system);
        }
    }
    void present() override { present_(); }

private:
    const std::function<void()>& build_;
    const std::function<void()>& present_;
    SolveWatcher* watcher_;
};

// The message of the exception being handled; called only inside a catch block.
std::string currentMessage() {
    try {
        throw;
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return {};
    }
}

} // namespace

void solveSystem(const WindowParts& window, const std::function<void()>& build,
                 const std::function<void()>& present, SolveWatcher* watcher) {
    try {
        window.history.record(QStringLiteral("Solve the system"), [&build, &present, watcher] {
            WindowSteps steps(build, present, watcher);
            engine::solveSystem(engine::model, steps);
        });
    } catch (...) {
        if (watcher != nullptr) {
            watcher->ended();
        }
        throw;
    }
    if (watcher != nullptr) {
        watcher->ended();
    }
}

void readSheetIntoModel(const WindowParts& window, std::uint8_t rows, std::uint8_t cols,
                        SolveWatcher* watcher) {
    GridSheet grid(window.grid);
    ReadTrackingSheet sheet(grid);
    try {
        engine::buildModel(engine::model, rows, cols, sheet);
    } catch (...) {
        if (const auto cell = sheet.lastRead()) {
            if (watcher != nullptr) {
                watcher->stoppedAtCell(cell->first, cell->second, currentMessage());
            }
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
