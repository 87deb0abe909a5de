#pragma once

// The window's undo history: every command that changes the sheet, the counters' sizing or the
// result list is recorded as one step that undo puts back exactly. Stepping a counter is not a
// step. The history lives as long as the window.

#include "app/undo/content_change.h"

#include <QObject>

#include <functional>

class QUndoStack;

namespace app {

class WindowHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int stepLimit = 1000;

    WindowHistory(const ContentControls& controls, QObject* parent);

    // Runs a command and keeps what it changed as one step; a command that changes nothing
    // leaves no step and the redo history as it was. An open cell edit is finished first, as a
    // step of its own, and a count typed into a counter's box is applied as the end of its
    // editing would, so the command's step holds only the command and no command works on a
    // count the sheet does not show. A command that fails changes nothing (a Solve stopped by a
    // bad cell or an overflow, a refused load or paste), so it leaves no step either; reading a
    // typed count is no change.
    void record(const QString& name, const std::function<void()>& command);
    // Ends what the user is typing, as record does before its command: an open cell edit, as a
    // finished edit, and a count typed into a counter's box, as a counter step (no undo step).
    void endTyping();
    void recordCellEdit(int column, int row, const QString& before, const QString& after);

    void undo();
    void redo();

    QUndoStack& stack() const { return *stack_; }

private:
    void push(const QString& name, const FormContents& before);

    ContentControls controls_;
    QUndoStack* stack_;
};

} // namespace app
