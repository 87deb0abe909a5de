#pragma once

// What undo and redo must give back, from the steps the test has seen recorded. A step keeps the
// contents (the equation cells and the result list) before and after it, and the counters and
// the sheet's size before and after it when it changed them. So undo must show the contents
// before the step, and the frame before it if the step changed the frame, else the frame as it
// is: a counter step or a typed count between changes the frame without a step of its own, and
// undo leaves that alone. Redo likewise with the contents and frame after the step.

#include "window_snapshot.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace random_commands {

// A cell editor that closed holding another text than it opened with: a step of its own.
struct ClosedEdit {
    int column = 0;
    int row = 0;
    QString textAtOpen;
};

class HistoryModel {
public:
    // After any input that is no undo or redo key, from the window just before it to the window
    // after it. editorOpen: a cell editor is still open, its text not yet a step. Gives what
    // broke a rule of the history, if anything.
    std::optional<std::string> record(const Snapshot& before, const Snapshot& after,
                                      const std::optional<ClosedEdit>& closedEdit, bool editorOpen);

    // After one undo or redo key, from the window before it to the window after it.
    std::optional<std::string> checkMove(const Snapshot& before, const Snapshot& after,
                                         bool undo) const;

private:
    struct Step {
        Contents before;
        Contents after;
        std::optional<std::pair<Frame, Frame>> frame; // before and after, when it changed
    };

    std::vector<Step> steps_; // steps_[i] took the history from position i to i + 1
};

} // namespace random_commands
