#pragma once

// One random command on the window: the test's side of it. A command prepares with whatever a
// user does first (a click on a cell, a selection), then gives its decisive keys or clicks to
// input(), which takes the window before and after them, times them and checks the rules that
// hold for every command: no box unless the command may show one, no input over 5 s, and the
// undo history's rules (history_model.h). The command's own checks then look at what input()
// saw. The first broken rule is kept as the run's failure.

#include "history_model.h"
#include "window_snapshot.h"

#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {
class TForm1;
}
namespace test_support {
class TemporaryFolder;
}
struct RecordedBox;

namespace random_commands {

struct ShownBox {
    QString text;
    bool stopIcon = false;

    bool operator==(const ShownBox&) const = default;
};

// What one input did.
struct Act {
    // The window as the input's own work began: as the input found it, with the counters'
    // typing ended (settled()) when the input ends it, and the history after what was recorded
    // on the way (an edit left open, closed; the typed counts applied, each a counter's step).
    Snapshot before;
    Snapshot after;
    std::vector<ShownBox> boxes;
};

enum class Input {
    command,      // a command of the history: may record a step, shows no box
    showingBoxes, // the same, and the command checks the boxes it showed
    // no command of the history (typing into a cell, moving, a counter's step or typed count,
    // the Steps window): may record a cell edit or a counter's change, shows no box
    action,
    undo,
    redo,
};

// Whether an input ends the typing in the counters' boxes before its own work, as every command
// of the window does (a typed count applied as a counter's step, before the command's), or
// goes on with it, as typing a count does.
enum class Typing { ends, goesOn };

// The window's lasting state for a whole sequence of commands, which each run uses.
struct Session {
    app::TForm1& form;
    const std::vector<RecordedBox>& boxesShown;  // every box so far, in order
    const test_support::TemporaryFolder& folder; // for the files a command writes
    HistoryModel history;
    Snapshot last;                   // after the last input
    std::optional<QString> editedAt; // the text an open cell editor started from
    int editedColumn = 0;
    int editedRow = 0;
};

class CommandRun {
public:
    static constexpr std::chrono::seconds longest{5};

    explicit CommandRun(Session& session) : session_(session) {}

    app::TForm1& form() const;
    const test_support::TemporaryFolder& folder() const { return session_.folder; }

    const Act& input(const std::function<void()>& keys, Input kind = Input::command,
                     Typing typing = Typing::ends);

    void fail(const std::string& what);
    const std::optional<std::string>& failure() const { return failure_; }

    // The rules a command's own checks share.
    void expectNoStep(const Act& act, const char* what);
    void expectUnchanged(const Act& act, const char* what); // the window and the history
    void expectBoxes(const Act& act, const std::vector<ShownBox>& expected);
    void expectContents(const Act& act, const Contents& expected, const char* what);
    void expectFrame(const Act& act, const Frame& expected, const char* what);

private:
    void accountForPreparation(const Snapshot& now);
    void checkInput(const Snapshot& found, Act& act, Input kind,
                    std::chrono::steady_clock::duration took,
                    const std::optional<ClosedEdit>& edit);
    bool editedTextChanged(const Snapshot& shown) const;
    std::optional<ClosedEdit> closedEdit(bool closed, const Snapshot& shown) const;

    Session& session_;
    std::deque<Act> acts_; // stays put as inputs are added, so an Act& lasts the command
    std::optional<std::string> failure_;
};

std::string describeBoxes(const std::vector<ShownBox>& boxes);

} // namespace random_commands
