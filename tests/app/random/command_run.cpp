/*
 * Runs each decisive input of a random command on the window and checks the rules every input
 * keeps. input() first records, through accountForPreparation, whatever the preparation changed
 * since Session::last. It then times the keys, takes the window after them and gathers the boxes
 * they showed, and checkInput either records the input in the history model or checks an undo or
 * redo against it. The Session carries state between inputs: the last snapshot, and the text an
 * open cell editor started from, which closedEdit turns into an edit step once the editor closes
 * on a changed text.
 */
#include "command_run.h"

#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "command_checks.h"
#include "user_input.h"
#include "window/window_fixture.h"

#include <sstream>

namespace random_commands {

app::TForm1& CommandRun::form() const {
    return session_.form;
}

const Act& CommandRun::input(const std::function<void()>& keys, Input kind, Typing typing) {
    const Snapshot before = takeSnapshot(form());
    accountForPreparation(before);
    // Boxes are appended to the session's list, so those past this count are the ones the keys
    // showed.
    const std::size_t boxesBefore = session_.boxesShown.size();

    const auto start = std::chrono::steady_clock::now();
    keys();
    const auto took = std::chrono::steady_clock::now() - start;

    Act& act = acts_.emplace_back();
    const bool move = kind == Input::undo || kind == Input::redo;
    // Undo and redo take the window as found; other inputs that end the counters' typing start
    // from settled(), so their checks see the typed counts already applied.
    act.before = !move && typing == Typing::ends ? settled(before) : before;
    act.after = takeSnapshot(form());
    for (std::size_t i = boxesBefore; i < session_.boxesShown.size(); ++i) {
        const RecordedBox& box = session_.boxesShown[i];
        act.boxes.push_back({box.text, box.icon == app::BoxIcon::Stop});
    }
    const bool editorOpen = cellEditorOpen(form());
    // An editor that was open before the keys and is closed after them yields an edit step, but
    // only if its text changed.
    checkInput(before, act, kind, took, closedEdit(!editorOpen, before));
    session_.last = act.after;
    if (!editorOpen) {
        session_.editedAt.reset();
    } else if (!session_.editedAt) {
        // The input opened the editor on the current cell; Escape must give back this text.
        const QModelIndex cell = form().StringGrid1->currentIndex();
        session_.editedColumn = cell.column();
        session_.editedRow = cell.row() + 1;
        session_.editedAt = before.contents.cell(session_.editedColumn, session_.editedRow);
    }
    return act;
}

void CommandRun::accountForPreparation(const Snapshot& now) {
    // A click on a cell or a focus change may close an open editor, which records its step.
    const bool closed = session_.editedAt && !cellEditorOpen(form());
    // Changes made since the last input, such as an editor closed by a click, are recorded as one
    // input that is no command, from the last snapshot to the window now.
    if (closed || !now.sameWindow(session_.last) || now.history != session_.last.history) {
        // record() writes the history it works out into started, so a copy leaves session_.last as
        // it was.
        Snapshot started = session_.last;
        const Recording preparation{session_.last,
                                    started,
                                    now,
                                    closedEdit(closed, session_.last),
                                    !closed && session_.editedAt,
                                    false};
        if (auto broken = session_.history.record(preparation)) {
            fail("before its decisive input: " + *broken);
        }
    }
    if (closed) {
        session_.editedAt.reset();
    }
}

void CommandRun::checkInput(const Snapshot& found, Act& act, Input kind,
                            std::chrono::steady_clock::duration took,
                            const std::optional<ClosedEdit>& edit) {
    if (took > longest) {
        fail("took " +
             std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
             " ms");
    }
    if (act.after.frame.shownHeader() != headerFor(act.after.frame.sheetColumns)) {
        fail("the header row " + quoted(act.after.frame.shownHeader().join(u'|')) +
             " does not match the sheet's size");
    }
    if (kind != Input::showingBoxes && !act.boxes.empty()) {
        fail("showed " + describeBoxes(act.boxes));
    }
    std::optional<std::string> broken;
    if (kind == Input::undo || kind == Input::redo) {
        // The open edit has no step in the model yet, so the move could not be checked against the
        // model's steps.
        if (session_.editedAt) {
            fail("a cell editor was still open at the undo key");
        }
        broken = session_.history.checkMove(act.before, act.after, kind == Input::undo);
    } else {
        const bool command = kind == Input::command || kind == Input::showingBoxes;
        broken = session_.history.record(
            {found, act.before, act.after, edit, cellEditorOpen(form()), command});
    }
    if (broken) {
        fail(*broken);
    }
}

std::optional<ClosedEdit> CommandRun::closedEdit(bool closed, const Snapshot& shown) const {
    // An editor that closes on the text it opened with records no step: opening on "5" and closing
    // on "5" gives nullopt.
    if (!closed || !editedTextChanged(shown)) {
        return std::nullopt;
    }
    return ClosedEdit{session_.editedColumn, session_.editedRow, *session_.editedAt};
}

bool CommandRun::editedTextChanged(const Snapshot& shown) const {
    return session_.editedAt &&
           shown.contents.cell(session_.editedColumn, session_.editedRow) != *session_.editedAt;
}

void CommandRun::fail(const std::string& what) {
    // Only the first failure is kept and later ones are dropped, so the run reports the earliest
    // broken rule.
    if (!failure_) {
        failure_ = what;
    }
}

void CommandRun::expectNoStep(const Act& act, const char* what) {
    const History& expected = act.before.history;
    if (act.after.history != expected) {
        fail(std::string(what) + " changed the undo history from " + describeHistory(expected) +
             " to " + describeHistory(act.after.history));
    }
}

void CommandRun::expectUnchanged(const Act& act, const char* what) {
    expectNoStep(act, what);
    expectFrame(act, act.before.frame, what);
    expectContents(act, act.before.contents, what);
}

void CommandRun::expectBoxes(const Act& act, const std::vector<ShownBox>& expected) {
    if (act.boxes != expected) {
        fail("showed " + describeBoxes(act.boxes) + ", expected " + describeBoxes(expected));
    }
}

void CommandRun::expectContents(const Act& act, const Contents& expected, const char* what) {
    if (!(act.after.contents == expected)) {
        fail(std::string(what) + " left " +
             describeContentsDifference(act.after.contents, expected));
    }
}

void CommandRun::expectFrame(const Act& act, const Frame& expected, const char* what) {
    if (!(act.after.frame == expected)) {
        fail(std::string(what) + " left " + describeFrameDifference(act.after.frame, expected));
    }
}

std::string describeBoxes(const std::vector<ShownBox>& boxes) {
    if (boxes.empty()) {
        return "no box";
    }
    std::ostringstream out;
    for (const ShownBox& box : boxes) {
        // Each box's description ends with a space, so several boxes read one after another.
        out << (box.stopIcon ? "an error box " : "a message box ") << quoted(box.text) << " ";
    }
    return out.str();
}

} // namespace random_commands
