#include "app/undo/counter_change.h"

#include "app/sheet/sheet_range.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"

namespace app {

CounterChange::CounterChange(TUpDown& counter, Counted counted, TStringGrid& grid,
                             const QString& name, int run, const CounterValue& before,
                             const CounterValue& after)
    : QUndoCommand(name), counter_(counter), counted_(counted), grid_(grid), run_(run),
      before_(before), after_(after) {}

int CounterChange::id() const {
    // Any id other than -1 lets the stack offer the next change for merging.
    return counted_ == Counted::equations ? 1 : 2;
}

bool CounterChange::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const CounterChange*>(other); // the same id: a counter change
    if (next->run_ != run_) {
        return false;
    }
    after_ = next->after_;
    // The stack then drops this step: undoing it would change nothing.
    setObsolete(after_ == before_);
    return true;
}

void CounterChange::undo() {
    apply(before_);
}

void CounterChange::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    apply(after_);
}

void CounterChange::apply(const CounterValue& state) {
    counter_.setPosition(state.value);
    if (counted_ == Counted::equations) {
        grid_.setRowCount(state.sheetCount);
        return;
    }
    grid_.setColCount(state.sheetCount);
    writeHeaderRow(grid_);
}

} // namespace app
