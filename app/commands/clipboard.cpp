#include "app/commands/clipboard.h"

#include "app/ports/file_ports.h"
#include "app/sheet/clipboard_block.h"
#include "app/sheet/sheet_range.h"
#include "app/undo/window_history.h"
#include "engine/number_text.h"
#include "files/file_tokens.h"
#include "files/load_command.h"

#include <cstdint>
#include <optional>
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

// A number written the way a saved file writes it, in the user's format as a load shows it;
// nothing for any other text, or for a number too large for a double.
std::optional<QString> fileNumberAsCell(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt; // a file has no empty token, and an empty cell stays empty
    }
    const std::optional<files::FileValue> value = files::parseValueToken(text.toStdString());
    if (!value || value->tooLarge) {
        return std::nullopt;
    }
    return fromUtf8(engine::formatNumber(files::toDouble(*value)));
}

} // namespace

CellBlock clipboardBlock() {
    return clipboardBlock(QLatin1Char(engine::decimalSeparator));
}

CellBlock systemBlock(const CellBlock& block) {
    CellBlock system = withoutTrailingEmpties(block);
    for (QStringList& row : system) {
        for (QString& cell : row) {
            cell = fileNumberAsCell(cell).value_or(cell);
        }
    }
    return system;
}

void cutSelection(const WindowParts& window) {
    window.history.record(QStringLiteral("Cut"), [&window] {
        const SheetRange range = selectedRange(window.grid);
        copySelectionToClipboard(window.grid);
        emptyRange(window.grid, range);
    });
}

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
    const CellBlock block = systemBlock(clipboardBlock());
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
