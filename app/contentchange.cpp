/*
 * Undo step that keeps only what differs between two captured contents and writes either the
 * before side or the after side back to the controls.
 */
#include "app/contentchange.h"

#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"

namespace app {

ContentChange::ContentChange(const ContentControls& controls, const QString& name,
                             const FormContents& before, const FormContents& after)
    : QUndoCommand(name), controls_(controls), cells_(cellDifferences(before.cells, after.cells)) {
    // Size and results are kept only when they differ, so apply leaves unchanged parts alone and
    // changesNothing can tell that a step is empty.
    if (before.size != after.size) {
        size_.emplace(before.size, after.size);
    }
    if (before.results != after.results) {
        results_.emplace(before.results, after.results);
    }
}

ContentChange::ContentChange(const ContentControls& controls, const CellDifference& edit)
    : QUndoCommand(QStringLiteral("Edit cell")), controls_(controls), cells_({edit}) {}

bool ContentChange::changesNothing() const {
    return cells_.isEmpty() && !size_ && !results_;
}

void ContentChange::undo() {
    apply(false);
}

void ContentChange::redo() {
    // The stack's first redo comes from the push, while the window already shows the after state,
    // so that call is skipped once; every later redo applies.
    if (done_) {
        done_ = false;
        return;
    }
    apply(true);
}

void ContentChange::apply(bool after) {
    for (const CellDifference& cell : cells_) {
        // Each changed cell gets back only its own text; cells not in the list stay as they are.
        controls_.grid.setCell(cell.column, cell.row, after ? cell.after : cell.before);
    }
    // After the cells, so that the header row always matches the size it is put back to.
    if (size_) {
        restoreSize(controls_, after ? size_->second : size_->first);
    }
    if (results_) {
        controls_.results.setLines(after ? results_->second : results_->first);
    }
}

} // namespace app
