/*
 * Keeps every practice state in states_, with shown_ as the index of the one shown. apply and
 * goBackTo each build a new record from the shown one and push it, while undo and redo only move
 * shown_.
 */
#include "app/practice/practice_history.h"

#include <utility>

namespace app {

PracticeHistory::PracticeHistory(engine::practice::PracticeRecord start)
    : states_{std::move(start)} {}

void PracticeHistory::apply(const engine::practice::RowOperation& operation) {
    engine::practice::PracticeRecord next = record();
    engine::practice::apply(next, operation);
    push(std::move(next));
}

void PracticeHistory::goBackTo(std::size_t operations) {
    if (operations >= record().applied.size()) {
        return;
    }
    engine::practice::PracticeRecord next = record();
    next.applied.resize(operations);
    push(std::move(next));
}

void PracticeHistory::undo() {
    if (canUndo()) {
        --shown_;
    }
}

void PracticeHistory::redo() {
    if (canRedo()) {
        ++shown_;
    }
}

void PracticeHistory::push(engine::practice::PracticeRecord next) {
    // Cuts off the states after the shown one before appending, so redo can no longer reach them.
    states_.resize(shown_ + 1);
    states_.push_back(std::move(next));
    ++shown_;
}

} // namespace app
