#pragma once

// The history of one practice: every state the student has been in, each a whole record (the
// start and the operations that led to the matrix shown), and which of them is shown. Applying
// an operation and going back to an earlier point are both steps of it, so Undo after going back
// brings the later operations back, and an operation applied after going back or after an Undo
// drops the states after the one shown, as an undo stack does. Records share their rows, so a
// state costs its list of operations, not copies of the matrices.

#include "engine/practice/practice_record.h"

#include <cstddef>
#include <vector>

namespace app {

class PracticeHistory {
public:
    explicit PracticeHistory(engine::practice::PracticeRecord start);

    const engine::practice::PracticeRecord& record() const { return states_[shown_]; }

    // Throws std::invalid_argument for an operation the matrix cannot take, and changes nothing.
    void apply(const engine::practice::RowOperation& operation);
    // Keeps the first `operations` operations of the record shown; nothing happens when it has
    // no more than that.
    void goBackTo(std::size_t operations);

    bool canUndo() const { return shown_ > 0; }
    bool canRedo() const { return shown_ + 1 < states_.size(); }
    void undo();
    void redo();

private:
    void push(engine::practice::PracticeRecord next);

    std::vector<engine::practice::PracticeRecord> states_;
    std::size_t shown_ = 0;
};

} // namespace app
