#include "app/commands/clipboard.h"

#include "app/ports/file_ports.h"
#include "app/sheet/clipboard_block.h"
#include "app/sheet/sheet_range.h"
#include "app/undo/window_history.h"
#include "engine/number_text.h"
#include "files/file_tokens.h"
#include "files/load_command.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace app {

namespace {

// The block as a system: its rows the equations, its texts as they are, numbers or not.
files::SystemTexts systemOf(const CellTexts& block) {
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

// A block's count as a system's; the largest count tells a block too large as well.
std::int32_t countOf(qsizetype count) {
    return static_cast<std::int32_t>(
        std::min<qsizetype>(count, std::numeric_limits<std::int32_t>::max()));
}

QChar usersDecimalSymbol() {
    return QLatin1Char(engine::decimalSeparator);
}

} // namespace

CellBlock clipboardBlock() {
    return clipboardBlock(usersDecimalSymbol(), sheetCells);
}

void copySelectionToClipboard(const TStringGrid& grid) {
    copySelectionToClipboard(grid, usersDecimalSymbol());
}

CellBlock systemBlock(const CellBlock& block) {
    CellBlock system = withoutTrailingEmpties(block);
    for (QStringList& row : system.texts) {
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
    if (block.size.rows == 0) {
        return;
    }
    window.history.record(QStringLiteral("Paste"), [&window, &block] {
        selectRange(window.grid, pasteBlock(window.grid, selectedRange(window.grid), block));
    });
}

void pasteAsSystem(const WindowParts& window) {
    const CellBlock block = systemBlock(clipboardBlock());
    if (block.size.rows == 0) {
        return;
    }
    // Equations are rows, the last column the right-hand sides, as in a saved file.
    const std::int32_t equations = countOf(block.size.rows);
    const std::int32_t variables = countOf(block.size.columns) - 1;
    if (!files::countsFitSheet(equations, variables)) {
        throw std::runtime_error(
            files::countRangeMessage("The pasted block", "a system", equations, variables));
    }
    // A block that fits is kept whole.
    const files::SystemTexts system = systemOf(block.texts);
    window.history.record(QStringLiteral("Paste system"), [&window, &system, equations, variables] {
        FormLoadTargets targets(window.grid, window.results, window.resize);
        files::applySystem(system, targets.targets());
        selectRange(window.grid, {0, 1, variables, equations});
    });
}

} // namespace app
