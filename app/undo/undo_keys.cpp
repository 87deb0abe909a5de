#include "app/undo/undo_keys.h"

#include "app/undo/window_history.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace app {

namespace {

// A text box takes the keys it knows as its own before any shortcut sees them; these cover the
// keys of the other bindings, which it would otherwise pass on to the window.
bool undoInFocusedTextBox(const WindowHistory& history, bool redo) {
    QWidget* focused = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused)) {
        if (!history.boxKeepsUndoKey(*line, redo)) {
            return false;
        }
        redo ? line->redo() : line->undo();
        return true;
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) {
        redo ? text->redo() : text->undo();
        return true;
    }
    return false;
}

} // namespace

void undoFromKey(WindowHistory& history, bool redo) {
    if (undoInFocusedTextBox(history, redo)) {
        return;
    }
    redo ? history.redo() : history.undo();
}

} // namespace app
