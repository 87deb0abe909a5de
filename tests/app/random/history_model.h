#pragma once

// What undo and redo must give back, from the steps the test has seen recorded. The history
// holds two kinds of step. A cell edit's or a command's step keeps the contents (the equation
// cells and the result list) before and after it, and the frame (the counters and the sheet's
// size) before and after it when it changed that; so its undo shows the contents before it, and
// the frame before it if it changed the frame, else the frame as it is. A counter's step keeps
// that counter's value and the sheet's size along what it counts, before and after; its undo
// gives the counter its value before, shown in its box, and the sheet that size with its header
// row, and leaves the rest as it is. Redo likewise with the after sides.
//
// One input may record several steps, in the window's order: a cell edit left open by an earlier
// input and closed on the way; then the counts typed into the boxes that the input applies
// before its own work (rows, then columns); then its own work: a command's step, a cell edit or
// a counter's change. Consecutive changes of one counter are one step, until a command, another
// step, an undo or a redo comes between, and a run of them that ends where it began is none.

#include "user_input.h"
#include "window_snapshot.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace random_commands {

// A cell editor that closed holding another text than it opened with: a step of its own.
struct ClosedEdit {
    int column = 0;
    int row = 0;
    QString textAtOpen;
};

// One input that is no undo or redo key, as the history sees it.
struct Recording {
    const Snapshot& found; // the window as the input found it
    // The window as the input's own work began: as found, with the boxes' typing ended when the
    // input ends it. Its history is what the model works out.
    Snapshot& started;
    const Snapshot& after;
    std::optional<ClosedEdit> closedEdit; // see ClosedEdit, from an earlier input
    bool editorOpen = false;              // a cell editor is still open, its text not yet a step
    bool command = false;                 // the input's own work is a command of the history
};

class HistoryModel {
public:
    // Checks the history after the input and takes its steps in; sets the history of
    // input.started to where the history stood as the input's own work began. Gives what broke
    // a rule of the history, if anything.
    std::optional<std::string> record(const Recording& input);

    // After one undo or redo key, from the window before it to the window after it.
    std::optional<std::string> checkMove(const Snapshot& before, const Snapshot& after, bool undo);

private:
    struct ContentStep {
        Contents before;
        Contents after;
        std::optional<std::pair<Frame, Frame>> frame; // before and after, when it changed
    };
    struct CounterStep {
        CountBox box;
        int before = 0;
        int after = 0;
        int sheetBefore = 0; // the sheet's rows or columns
        int sheetAfter = 0;
    };
    struct Step {
        QString name;
        std::variant<ContentStep, CounterStep> change;
    };

    void push(Step step, History& at);
    void changeCounters(const Frame& from, const Frame& to, History& at);
    void changeCounter(CountBox box, const Frame& from, const Frame& to, History& at);
    QString topName(int index) const;
    std::optional<std::string> ownStep(const Recording& input, History& at);
    Frame givenBack(const Step& step, const Snapshot& before, bool undo) const;

    std::vector<Step> steps_; // steps_[i] took the history from position i to i + 1
    // The counter whose run of changes the last step is, while the next change merges into it.
    std::optional<CountBox> run_;
};

} // namespace random_commands
