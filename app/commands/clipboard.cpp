#include "app/commands/clipboard.h"

#include "app/ports/file_ports.h"
#include "app/sheet/clipboard_block.h"
#include "app/sheet/sheet_range.h"
#include "app/undo/window_history.h"
#include "files/load_command.h"

#include <cstdint>
#include <stdexcept>

namespace app {

namespace {

// The block as a system: its rows the equations, its texts as they are, numbers or not.
files::SystemTexts systemOf(const CellBlock& block) {
    files::SystemTexts system{static_cast<std::uint8_t>(block.size()),
                              static_cast<std::uint8_t>(block.front().size() - 1),
                              {}};
    for (const QStringList& row : block) {
        for (const QString& text : row) {
            system.cells.push_back(text.toStdString());
        }
    }
    return system;
}

} // namespace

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
    const files::SystemTexts system = systemOf(block);
    window.history.record(QStringLiteral("Paste system"), [&window, &system, equations, variables] {
        FormLoadTargets targets(window.grid, window.results, window.resize);
        files::applySystem(system, targets.targets());
        selectRange(window.grid, {0, 1, variables, equations});
    });
}

} // namespace app
