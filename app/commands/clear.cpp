#include "app/commands/clear.h"

#include "app/ports/engine_ports.h"
#include "app/sheet/sheet_range.h"
#include "app/undo/window_history.h"
#include "engine/system_limits.h"

namespace app {

void clearMatrix(const WindowParts& window) {
    window.history.record(QStringLiteral("Clear matrix"), [&window] {
        // The variables' columns and the right-hand sides' column after them, below the header.
        emptyRange(window.grid, {0, 1, engine::mostVariables, engine::mostEquations});
        MemoLines results(window.results);
        engine::resetResultList(results);
    });
}

void deleteSelection(const WindowParts& window) {
    window.history.record(QStringLiteral("Delete"),
                          [&window] { emptyRange(window.grid, selectedRange(window.grid)); });
}

} // namespace app
