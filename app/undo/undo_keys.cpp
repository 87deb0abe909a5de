#include "app/undo/undo_keys.h"

#include "app/undo/window_history.h"
#include "app/vcl/tform.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>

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

void bind(TForm& window, const QKeySequence& keys, WindowHistory& history, bool redo) {
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &history, [&history, redo] {
        if (undoInFocusedTextBox(history, redo)) {
            return;
        }
        redo ? history.redo() : history.undo();
    });
}

} // namespace

void bindUndoKeys(TForm& window, WindowHistory& history) {
    bind(window, QKeySequence(Qt::CTRL | Qt::Key_Z), history, false);
    bind(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), history, true);
    bind(window, QKeySequence(Qt::CTRL | Qt::Key_Y), history, true);
}

} // namespace app
