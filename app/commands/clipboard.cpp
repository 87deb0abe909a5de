#include "app/commands/clipboard.h"

#include "app/ports/engine_ports.h"
#include "app/sheet/clipboard_block.h"
#include "app/sheet/sheet_range.h"
#include "app/undo/window_history.h"
#include "engine/equation_model.h"
#include "files/load_command.h"

#include <cstdint>
#include <stdexcept>

namespace app {

void pasteIntoSheet(const WindowParts& window) {
    const CellBlock block = clipboardBlock();
    if (block.isEmpty()) {
        return;
    }
    window.history.record(QStringLiteral("Paste"), [&window, &block] {
        selectRange(window.grid, pasteBlock(window.grid, selectedRange(window.grid), block));
    });
}

void pasteAsSystem(const WindowParts& window) {
    const CellBlock block = clipboardBlock();
    if (block.isEmpty()) {
        return;
    }
    // Equations are rows, the last column the right-hand sides, as in a saved file.
    const auto equations = static_cast<std::int32_t>(block.size());
    const auto variables = static_cast<std::int32_t>(block.front().size()) - 1;
    if (!files::countsFitSheet(equations, variables)) {
        throw std::runtime_error(
            files::countRangeMessage("The pasted block", "a system", equations, variables));
    }
    window.history.record(QStringLiteral("Paste system"), [&window, &block, equations, variables] {
        engine::model.numRows = static_cast<std::uint8_t>(equations);
        engine::model.numCols = static_cast<std::uint8_t>(variables);
        window.resize(static_cast<std::uint8_t>(equations), static_cast<std::uint8_t>(variables));
        selectRange(window.grid, pasteBlock(window.grid, {0, 1, variables, equations}, block));
        MemoLines results(window.results);
        engine::resetResultList(results);
    });
}

} // namespace app
