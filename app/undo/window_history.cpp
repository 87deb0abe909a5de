/*
 * Keeps the window's undo history on a QUndoStack as ContentChange and CounterChange steps. record
 * brackets a command between two captures of the contents, recordCellEdit pushes one finished cell
 * edit, and recordCounterChange measures a counter and the sheet's count around its resize.
 * counterRun_ numbers runs: counter steps of the same run merge, and each endCounterRun starts a
 * new one, as record, recordCellEdit, undo, redo and a switch to the other counter all do.
 */
#include "app/undo/window_history.h"

#include "app/undo/content_change.h"
#include "app/undo/counter_change.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"

#include <QUndoStack>

#include <memory>

namespace app {

WindowHistory::WindowHistory(const ContentControls& controls, QObject* parent)
    : QObject(parent), controls_(controls), stack_(new QUndoStack(this)) {
    // Beyond stepLimit steps the stack drops the oldest ones.
    stack_->setUndoLimit(stepLimit);
}

void WindowHistory::record(const QString& name, const std::function<void()>& command) {
    // Before the contents are taken: applying a typed count is a counter's step, before the
    // command's own, and the command then works on the count the sheet shows.
    endTyping();
    endCounterRun();
    const FormContents before = captureContents(controls_);
    // When the command throws, whatever it changed before the throw is still pushed as a step, or
    // nothing when it changed nothing, and the exception then goes on to the caller.
    try {
        command();
    } catch (...) {
        push(name, before);
        throw;
    }
    push(name, before);
}

void WindowHistory::endTyping() {
    controls_.grid.finishEdit();
    controls_.rowCounter.applyTyped();
    controls_.columnCounter.applyTyped();
}

void WindowHistory::recordCellEdit(int column, int row, const QString& before,
                                   const QString& after) {
    endCounterRun();
    stack_->push(new ContentChange(controls_, {static_cast<std::uint8_t>(column),
                                               static_cast<std::uint8_t>(row), before, after}));
}

void WindowHistory::recordCounterChange(TUpDown& counter, const QString& name,
                                        const std::function<void()>& resize) {
    // The other counter's changes came between, even a run of them that left no step.
    if (&counter != runCounter_) {
        endCounterRun();
        runCounter_ = &counter;
    }
    const bool rows = &counter == &controls_.rowCounter;
    const auto sheetCount = [this, rows] {
        return rows ? controls_.grid.RowCount() : controls_.grid.ColCount();
    };
    // before pairs the counter's reportedBefore value with the sheet's count ahead of resize, and
    // after pairs lastPosition with the count resize leaves.
    const CounterValue before{counter.reportedBefore(), sheetCount()};
    resize();
    const CounterValue after{counter.lastPosition(), sheetCount()};
    // A click that leaves the value and the sheet's count as they were pushes nothing, but its run
    // stays open.
    if (after != before) {
        // The rows counter counts equations, the other variables; the run number lets the stack
        // merge this into the step before it when that belongs to the same run.
        stack_->push(new CounterChange(counter, rows ? Counted::equations : Counted::variables,
                                       controls_.grid, name, counterRun_, before, after));
    }
}

bool WindowHistory::boxKeepsUndoKey(const QLineEdit& box, bool redo) const {
    if (&box == &controls_.rowEdit) {
        return controls_.rowCounter.keepsUndoKey(redo);
    }
    if (&box == &controls_.columnEdit) {
        return controls_.columnCounter.keepsUndoKey(redo);
    }
    // A line edit that is neither counter's box, such as a cell's editor, always keeps the key.
    return true;
}

void WindowHistory::undo() {
    controls_.grid.finishEdit();
    // Ending the run first keeps a counter change after this undo or redo from merging into a step
    // the stack has just moved past.
    endCounterRun();
    stack_->undo();
}

void WindowHistory::redo() {
    controls_.grid.finishEdit();
    endCounterRun();
    stack_->redo();
}

void WindowHistory::push(const QString& name, const FormContents& before) {
    auto step =
        std::make_unique<ContentChange>(controls_, name, before, captureContents(controls_));
    // A step that changes nothing is freed by the unique_ptr without reaching the stack, so the
    // redo history stays as it was.
    if (!step->changesNothing()) {
        stack_->push(step.release());
    }
}

} // namespace app
