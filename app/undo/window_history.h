#pragma once

// The window's undo history: every command that changes the sheet, the counters' sizing or the
// result list is recorded as one step that undo puts back exactly, and so is every change of a
// counter (counter_change.h). Consecutive changes of one counter are one step, until a command,
// another step, an undo or a redo comes between. The history lives as long as the window.

#include "app/undo/content_change.h"

#include <QObject>

#include <functional>

class QLineEdit;
class QUndoStack;

namespace app {

class TUpDown;

class WindowHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int stepLimit = 1000;

    WindowHistory(const ContentControls& controls, QObject* parent);

    // Runs a command and keeps what it changed as one step; a command that changes nothing
    // leaves no step and the redo history as it was. An open cell edit is finished first, as a
    // step of its own, and a count typed into a counter's box is applied as the end of its
    // editing would, as a counter change of its own, so the command's step holds only the
    // command and no command works on a count the sheet does not show. A command that fails
    // changes nothing (a Solve stopped by a bad cell or an overflow, a refused load or paste),
    // so it leaves no step either, while the count it applied first stays a step; reading a
    // typed count is no change.
    void record(const QString& name, const std::function<void()>& command);
    // Ends what the user is typing, as record does before its command: an open cell edit, as a
    // finished edit, and a count typed into a counter's box, as a change of that counter.
    void endTyping();
    void recordCellEdit(int column, int row, const QString& before, const QString& after);
    // A change of a counter, from its click handler, which resize then carries out on the sheet:
    // a step named name, merged into the changes of the same counter just before it.
    void recordCounterChange(TUpDown& counter, const QString& name,
                             const std::function<void()>& resize);

    // Whether an undo or redo key pressed in this text box is the box's own: always in a cell's
    // editor, in a counter's box only while it holds typing of its own (TUpDown::keepsUndoKey).
    bool boxKeepsUndoKey(const QLineEdit& box, bool redo) const;

    void undo();
    void redo();

    // Whatever comes next starts a new step for a counter. Every command does this as it is
    // asked for, also one that never reaches record: a copy, a paste with nothing to paste, a
    // refused paste as a system.
    void endCounterRun() { ++counterRun_; }

    QUndoStack& stack() const { return *stack_; }

private:
    void push(const QString& name, const FormContents& before);

    ContentControls controls_;
    QUndoStack* stack_;
    int counterRun_ = 0;
    const TUpDown* runCounter_ = nullptr; // whose change came last
};

} // namespace app
