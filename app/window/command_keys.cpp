#include "app/window/command_keys.h"

#include "app/commands/clipboard.h"
#include "app/sheet/clipboard_block.h"
#include "app/vcl/tstringgrid.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <utility>

namespace app {

namespace {

constexpr QKeySequence::StandardKey givenKeys = QKeySequence::UnknownKey;

// Menus and tooltips name keys in this order; the sheet's keys are tried in it.
const std::array<CommandKey, 11>& rows() {
    using enum Command;
    using enum KeyReach;
    // clang-format off
    static const std::array<CommandKey, 11> table{{
        {open, window, givenKeys, {Qt::CTRL | Qt::Key_O},
         "Open a system saved as a text file (%1)", nullptr},
        {solve, window, givenKeys, {Qt::CTRL | Qt::Key_Return, Qt::Key_F9},
         "Solve the system (%1)", nullptr},
        {showSteps, window, givenKeys, {Qt::CTRL | Qt::Key_T},
         "%1 shows the steps of the elimination", "Show the steps"},
        {practice, window, givenKeys, {Qt::CTRL | Qt::Key_R}, nullptr, "Practice the elimination"},
        {undo, window, givenKeys, {Qt::CTRL | Qt::Key_Z}, nullptr, nullptr},
        // Each redo key is a key of its own: the platform's standard redo keys differ between
        // plug-ins.
        {redo, window, givenKeys, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
         nullptr, nullptr},
        {copy, sheet, QKeySequence::Copy, {}, nullptr, "Copy"},
        {cut, sheet, QKeySequence::Cut, {}, nullptr, "Cut"},
        {paste, sheetOrBlockInEditor, QKeySequence::Paste, {}, nullptr, "Paste"},
        {pasteAsSystem, sheetOrBlockInEditor, givenKeys, {Qt::CTRL | Qt::SHIFT | Qt::Key_V},
         nullptr, "Paste as a system"},
        {empty, sheet, givenKeys, {Qt::Key_Delete, Qt::Key_Backspace}, nullptr, "Delete"},
    }};
    // clang-format on
    return table;
}

// The sheet's keys, watched on the sheet and on each editor it opens. On the sheet they come
// before its own handling of the key, on an editor before the editor's and the sheet's.
class SheetKeys : public QObject {
public:
    SheetKeys(TStringGrid& grid, std::function<void(Command)> run)
        : QObject(&grid), grid_(grid), run_(std::move(run)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const CommandKey* row = sheetRowOf(static_cast<const QKeyEvent&>(*event));
        if (row == nullptr) {
            return false;
        }
        // In an open editor only a block pasted is the sheet's, and the edit ends before it.
        if (watched != &grid_) {
            if (row->reach != KeyReach::sheetOrBlockInEditor || watched != grid_.openEditor() ||
                !holdsSeveralCells(clipboardBlock())) {
                return false;
            }
            grid_.finishEdit();
        }
        event->accept();
        run_(row->command);
        return true;
    }

private:
    static const CommandKey* sheetRowOf(const QKeyEvent& pressed) {
        const auto found = std::ranges::find_if(rows(), [&pressed](const CommandKey& row) {
            return row.reach != KeyReach::window && isKeyOf(row, pressed);
        });
        return found == rows().end() ? nullptr : &*found;
    }

    TStringGrid& grid_;
    std::function<void(Command)> run_;
};

void bindWindowKeys(QWidget& window, const CommandKey& row,
                    const std::function<void(Command)>& run) {
    for (const QKeySequence& keys : keysOf(row)) {
        auto* shortcut = new QShortcut(keys, &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window,
                         [run, command = row.command] { run(command); });
    }
}

} // namespace

std::span<const CommandKey> commandKeys() {
    return rows();
}

const CommandKey& commandKey(Command command) {
    const auto* found = std::ranges::find(rows(), command, &CommandKey::command);
    Q_ASSERT_X(found != rows().end(), "commandKey", "every command has its row");
    return *found;
}

QList<QKeySequence> keysOf(const CommandKey& row) {
    return row.standard == givenKeys ? row.given : QKeySequence::keyBindings(row.standard);
}

QString tipOf(Command command) {
    const CommandKey& row = commandKey(command);
    QStringList names;
    for (const QKeySequence& keys : keysOf(row)) {
        names << keys.toString(QKeySequence::NativeText);
    }
    return QString::fromUtf8(row.tip).arg(names.join(QStringLiteral(", ")));
}

bool isKeyOf(const CommandKey& row, const QKeyEvent& pressed) {
    // The platform's own match leaves out the keypad; a given key is matched as given.
    return row.standard == givenKeys ? row.given.contains(QKeySequence(pressed.keyCombination()))
                                     : pressed.matches(row.standard);
}

void bindCommandKeys(QWidget& window, TStringGrid& grid, std::function<void(Command)> run) {
    for (const CommandKey& row : rows()) {
        if (row.reach == KeyReach::window) {
            bindWindowKeys(window, row, run);
        }
    }
    auto* keys = new SheetKeys(grid, std::move(run));
    grid.installEventFilter(keys);
    QObject::connect(&grid, &TStringGrid::editorOpened, keys,
                     [keys](QWidget* editor) { editor->installEventFilter(keys); });
}

} // namespace app
