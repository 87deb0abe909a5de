#pragma once

// Every key of the window, one row for each command it runs. The window binds every key of every
// row (bindCommandKeys); the buttons' tooltips and the context menus name keys only through a
// row, so none of them can name a key that is not bound. The sheet's moves (Enter, the arrows,
// F2) and a counter's Up and Down are its control's own, not commands: they stay with vcl/.

#include <QKeySequence>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>

class QKeyEvent;
class QWidget;

namespace app {

class TStringGrid;

enum class Command : std::uint8_t {
    open,  // "Open saved system", as a click on it
    solve, // "Solve the system", as a click on it
    showSteps,
    practice, // opens "Practice the elimination"
    undo,
    redo,
    copy, // the sheet's selected cells, or its current cell
    cut,
    paste, // into the sheet shown
    pasteAsSystem,
    empty, // the selected cells, or the current cell
};

// The commands on the sheet's range.
constexpr bool onSheetRange(Command command) {
    return command == Command::copy || command == Command::cut || command == Command::paste ||
           command == Command::pasteAsSystem || command == Command::empty;
}

// Where a key reaches its command.
enum class KeyReach : std::uint8_t {
    // Anywhere in the window. A text box that has the focus keeps the keys it knows as its own
    // (Ctrl+Z in a cell's editor, a counter's box or the result list undoes its text).
    window,
    // The sheet, before its own handling of the key (so Ctrl+C copies the selection, not what
    // the view would copy), while it has the focus with no editor open, or when an open editor
    // passes the key on.
    sheet,
    // As sheet, and in an open cell editor when the clipboard holds a block of more than one
    // cell: the edit ends and the block is pasted as from the sheet. A single text is the
    // editor's own paste.
    sheetOrBlockInEditor,
};

struct CommandKey {
    Command command;
    KeyReach reach;
    // The platform's keys of a standard action (copy, cut, paste), matched as the platform
    // matches them; QKeySequence::UnknownKey when the row gives its keys itself.
    QKeySequence::StandardKey standard;
    QList<QKeySequence> given;
    // What a tooltip says of the command, "%1" standing for its keys; null when none says it.
    const char* tip;
    // The command's entry in a context menu, which names its first key; null when it has none.
    const char* menuEntry;
};

std::span<const CommandKey> commandKeys();
const CommandKey& commandKey(Command command);

// Every key of the row, the one a menu names first.
QList<QKeySequence> keysOf(const CommandKey& row);
// The row's tip with its keys named: "Solve the system (Ctrl+Return, F9)".
QString tipOf(Command command);
// Whether the key pressed is one of the row's.
bool isKeyOf(const CommandKey& row, const QKeyEvent& pressed);

// Binds every key of every row in window, whose sheet is grid: each runs run(row.command).
void bindCommandKeys(QWidget& window, TStringGrid& grid, std::function<void(Command)> run);

} // namespace app
