#include "app/undo/window_history.h"

#include "app/undo/content_change.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"

#include <QUndoStack>

#include <memory>

namespace app {

WindowHistory::WindowHistory(const ContentControls& controls, QObject* parent)
    : QObject(parent), controls_(controls), stack_(new QUndoStack(this)) {
    stack_->setUndoLimit(stepLimit);
}

void WindowHistory::record(const QString& name, const std::function<void()>& command) {
    // Before the contents are taken: applying a typed count is a counter step, which is no step
    // of the history, and the command then works on the count the sheet shows.
    endTyping();
    const FormContents before = captureContents(controls_);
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
    stack_->push(new ContentChange(controls_, {static_cast<std::uint8_t>(column),
                                               static_cast<std::uint8_t>(row), before, after}));
}

void WindowHistory::undo() {
    controls_.grid.finishEdit();
    stack_->undo();
}

void WindowHistory::redo() {
    controls_.grid.finishEdit();
    stack_->redo();
}

void WindowHistory::push(const QString& name, const FormContents& before) {
    auto step =
        std::make_unique<ContentChange>(controls_, name, before, captureContents(controls_));
    if (!step->changesNothing()) {
        stack_->push(step.release());
    }
}

} // namespace app
