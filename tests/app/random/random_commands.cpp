/*
 * Builds the command sequences of the window's random test. Each make function draws its
 * parameters from the Random once, when the sequence is built, and returns a description together
 * with a perform function that holds those parameters by value, so a shrunk list replays exactly
 * the same commands. randomCommands picks each command from commandKinds by weight. A perform
 * function first puts the focus, selection or clipboard where a user would. It then hands only the
 * decisive keys or clicks to CommandRun::input and checks the Act that input returns against what
 * the command should leave.
 */
#include "random_commands.h"

#include "app/vcl/tbutton.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "command_checks.h"
#include "command_run.h"
#include "random_source.h"
#include "random_texts.h"
#include "solve_check.h"
#include "support/temporary_folder.h"
#include "user_input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QtTest/QTest>

#include <algorithm>
#include <optional>
#include <sstream>

namespace random_commands {

namespace {

// A description in parts; GCC 12 warns wrongly about chains of std::string's operator+.
template <typename... Parts> std::string joined(const Parts&... parts) {
    // A binary fold over the stream, so strings, C strings and numbers mix freely; with no parts
    // it gives an empty string.
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// Most commands work near the sheet's top-left corner, where the systems are; a few reach out
// to the largest sheet's far cells.
int nearTheCorner(Random& random, int first) {
    // Between is inclusive at both ends, as the six-entry tables indexed by between(0, 5) show.
    // With first 0, three draws in four fall in 0 to 5 and the rest in 0 to 20; rows are drawn
    // from 1, giving 1 to 6 or 1 to 20.
    return random.percent(75) ? random.between(first, first + 5) : random.between(first, 20);
}

CellRange randomRange(Random& random) {
    const int column = nearTheCorner(random, 0);
    const int row = nearTheCorner(random, 1);
    // Each side spans one to four cells, so column 2, row 3 with extents 1 and 3 gives (2, 3) to
    // (3, 6). The range may lie past the sheet shown; perform takes it through shownRange when it
    // runs.
    return {column, row, column + random.between(0, 3), row + random.between(0, 3)};
}

std::string place(int column, int row) {
    return joined("(", column, ", ", row, ")");
}

std::string rangeText(const CellRange& range) {
    return joined(place(range.firstColumn, range.firstRow), " to ",
                  place(range.lastColumn, range.lastRow));
}

const char* boxName(CountBox box) {
    return box == CountBox::rows ? "\"Number of rows\"" : "\"Number of columns\"";
}

// The path the load is given: the file written, a missing one, or nothing for a cancel.
std::optional<QString> placeFile(const CommandRun& run, const SavedFile& file) {
    // Cancel gives no path at all, which the open dialog answers as a cancel.
    if (file.outcome == SavedFile::Outcome::cancelled) {
        return std::nullopt;
    }
    if (!file.exists) {
        // This path is named inside the run's folder but never written, so the load meets a
        // missing file.
        return QString::fromStdString(run.folder().path("missing.txt"));
    }
    // The path returned is the file just written, so every load of a drawn file reads these bytes
    // afresh.
    return QString::fromStdString(run.folder().write("system.txt", file.bytes.toStdString()));
}

Command typeIntoCell(Random& random) {
    const int column = nearTheCorner(random, 0);
    const int row = nearTheCorner(random, 1);
    const QString text = cellText(random);
    // Out of ten: 1 to 6 press Enter, 7 and 8 Escape, 9 and 10 leave the editor open.
    const int ending = random.between(1, 10);
    const EditEnd end = ending <= 6   ? EditEnd::enter
                        : ending <= 8 ? EditEnd::escape
                                      : EditEnd::leaveOpen;
    // Indexed by the EditEnd value, so this list follows that enum's order.
    const char* const endings[] = {"press Enter", "press Escape", "leave the editor open"};
    return {joined("type ", quoted(text), " into cell ", place(column, row), " and ",
                   endings[static_cast<int>(end)]),
            [=](CommandRun& run) {
                // The move to the cell happens outside run.input, so only the typing and its
                // ending are the input the checks judge.
                const CellRange cell = goToShownCell(run.form(), column, row);
                bool opened = false;
                const Act& act = run.input(
                    [&] { opened = typeIntoCurrentCell(run.form(), text, end); }, Input::action);
                checkTyped(run, act, cell, text, end, opened);
            }};
}

Command solve(Random&) {
    return {"click \"Solve the system\"", [](CommandRun& run) {
                // Solving may bring up a message box, so its input is of the one kind that is
                // allowed to show one.
                const Act& act = run.input([&] { clickSolve(run.form()); }, Input::showingBoxes);
                checkSolve(run, act);
            }};
}

Command clear(Random&) {
    return {"click \"Clear matrix\"", [](CommandRun& run) {
                // Without a kind, the input must show no box.
                const Act& act = run.input([&] { clickClear(run.form()); });
                checkCleared(run, act);
            }};
}

Command openSavedFile(Random& random) {
    const SavedFile file = savedFile(random, true);
    return {joined("click \"Open saved system\" and answer with ", file.describe()),
            [file](CommandRun& run) {
                const std::optional<QString> path = placeFile(run, file);
                const Act& act =
                    run.input([&] { openWithDialog(run.form(), path); }, Input::showingBoxes);
                checkLoaded(run, act, file);
            }};
}

Command dropSavedFile(Random& random) {
    const SavedFile file = savedFile(random, false);
    // Three targets for between(0, 2), indexed in the order of DropTarget as the list below.
    const auto target = static_cast<DropTarget>(random.between(0, 2));
    const char* const targets[] = {"the window", "the \"Number of rows\" box", "the sheet"};
    return {joined("drop ", file.describe(), " on ", targets[static_cast<int>(target)]),
            [file, target](CommandRun& run) {
                // A drop has no cancel; if placeFile gives no path, the drop gets an empty one.
                const QString path = placeFile(run, file).value_or(QString());
                const Act& act =
                    run.input([&] { dropFile(run.form(), path, target); }, Input::showingBoxes);
                checkLoaded(run, act, file);
            }};
}

Command paste(Random& random) {
    // One paste in five is a single cell; the others draw each side of the block from 1 to 6.
    const bool single = random.percent(20);
    const Block pasted =
        block(random, single ? 1 : random.between(1, 6), single ? 1 : random.between(1, 6));
    const CellRange selection = randomRange(random);
    return {joined("copy ", quoted(pasted.text), " from another program, select ",
                   rangeText(selection), " and press Ctrl+V"),
            [pasted, selection](CommandRun& run) {
                focusSheet(run.form());
                const CellRange range = shownRange(run.form(), selection);
                // The clipboard is set and the range selected before the input, so Ctrl+V alone is
                // checked.
                setClipboardText(pasted.text);
                selectRange(run.form(), range);
                const Act& act = run.input([] { pressKeys(Qt::CTRL | Qt::Key_V); });
                checkPasted(run, act, pasted.cells, range);
            }};
}

Command pasteAsSystem(Random& random) {
    static const int refusedRows[] = {1, 21, 22};
    static const int refusedColumns[] = {1, 2, 22};
    // Most draws take a system count, with one column more than a count drawn on its own;
    // otherwise, about 15% of the time, a count comes from the lists above.
    const int rows = random.percent(85) ? systemCount(random) : random.pick(refusedRows);
    const int columns = random.percent(85) ? systemCount(random) + 1 : random.pick(refusedColumns);
    const Block pasted = systemBlock(random, rows, columns);
    const int column = nearTheCorner(random, 0);
    const int row = nearTheCorner(random, 1);
    return {joined("copy a block of ", rows, " rows by ", columns, " columns ",
                   quoted(pasted.text.left(60)), ", go to cell ", place(column, row),
                   " and press Ctrl+Shift+V"),
            [pasted, column, row](CommandRun& run) {
                focusSheet(run.form());
                const CellRange cell = shownCell(run.form(), column, row);
                setClipboardText(pasted.text);
                // shownCell maps the place to the sheet shown, and then goToCell moves there as
                // separate steps, outside the input.
                goToCell(run.form(), cell.firstColumn, cell.firstRow);
                const Act& act = run.input([] { pressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_V); },
                                           Input::showingBoxes);
                checkPastedSystem(run, act, pasted.cells);
            }};
}

Command deleteRange(Random& random) {
    const CellRange selection = randomRange(random);
    // Three in ten use Backspace; both keys are checked with the same rule as Delete.
    const bool backspace = random.percent(30);
    return {
        joined("select ", rangeText(selection), " and press ", backspace ? "Backspace" : "Delete"),
        [selection, backspace](CommandRun& run) {
            focusSheet(run.form());
            const CellRange range = shownRange(run.form(), selection);
            selectRange(run.form(), range);
            const Act& act = run.input([backspace] {
                pressKeys(QKeyCombination(backspace ? Qt::Key_Backspace : Qt::Key_Delete));
            });
            checkEmptied(run, act, range, "Delete");
        }};
}

Command stepACounter(Random& random) {
    const auto box = static_cast<CountBox>(random.between(0, 1));
    const bool up = random.percent(50);
    const bool byKey = random.percent(40);
    return {joined("step ", boxName(box), up ? " up" : " down",
                   byKey ? " with the arrow key in its box" : " with its arrow"),
            [box, up, byKey](CommandRun& run) {
                // By key, the box gets the focus first, so the arrow key is pressed inside it; by
                // arrow, the focus stays where it was.
                if (byKey) {
                    (box == CountBox::rows ? run.form().pocR : run.form().PocS)->setFocus();
                }
                // A step reads its own box's typed count itself, and ends no other typing.
                const Act& act = run.input([&] { stepCounter(run.form(), box, up, byKey); },
                                           Input::action, Typing::goesOn);
                checkCounterStep(run, act, box, up);
            }};
}

Command typeACount(Random& random) {
    // Mostly a count from 2 to 20; otherwise one of these texts, several of which are out of that
    // range, padded, empty or not a number.
    static const char* const others[] = {"1", "25", "0", "abc", "", " 7", "07", "100", "-3"};
    const auto box = static_cast<CountBox>(random.between(0, 1));
    const QString text = random.percent(60) ? QString::number(random.between(2, 20))
                                            : QString::fromLatin1(random.pick(others));
    return {joined("type ", quoted(text), " over the text of ", boxName(box)),
            [box, text](CommandRun& run) {
                // Going into the box ends the typing in the other one, before the keys.
                (box == CountBox::rows ? run.form().pocR : run.form().PocS)->setFocus();
                const Act& act = run.input([&] { typeCount(run.form(), box, text); }, Input::action,
                                           Typing::goesOn);
                checkTypedCount(run, act, box, text);
            }};
}

Command endATypedCount(Random& random) {
    const auto box = static_cast<CountBox>(random.between(0, 1));
    const QString text =
        random.percent(75) ? QString::number(random.between(2, 20)) : QStringLiteral("abc");
    const auto end = static_cast<CountEnd>(random.between(0, 2));
    const char* const ends[] = {"press Enter", "press Tab", "click the sheet's first cell"};
    return {joined("type ", quoted(text), " over the text of ", boxName(box), " and ",
                   ends[static_cast<int>(end)]),
            [box, text, end](CommandRun& run) {
                (box == CountBox::rows ? run.form().pocR : run.form().PocS)->setFocus();
                // The count is typed before the input, as preparation, so the ending key or click
                // is the only thing recorded and checked.
                typeCount(run.form(), box, text);
                const Act& act =
                    run.input([&] { endCountTyping(run.form(), box, end); }, Input::action);
                checkCountEnded(run, act);
            }};
}

Command cutRange(Random& random) {
    const CellRange selection = randomRange(random);
    return {joined("select ", rangeText(selection), " and press Ctrl+X"),
            [selection](CommandRun& run) {
                focusSheet(run.form());
                const CellRange range = shownRange(run.form(), selection);
                selectRange(run.form(), range);
                const Act& act = run.input([] { pressKeys(Qt::CTRL | Qt::Key_X); });
                // The clipboard is read after the input, so the check gets what Ctrl+X left there.
                checkCut(run, act, range, QGuiApplication::clipboard()->text());
            }};
}

// Ctrl+O, Ctrl+Return or F9 where the focus is, or with the focus put somewhere first.
Command pressACommandKey(Random& random) {
    const int which = random.between(0, 2);
    const int where = random.between(0, 3);
    // The file is drawn whichever key is picked, so the number of draws does not depend on which
    // key comes up.
    const SavedFile file = savedFile(random, true);
    const QKeyCombination keys[] = {Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_Return,
                                    QKeyCombination(Qt::Key_F9)};
    const char* const places[] = {"wherever the focus is", "the sheet", "the result list",
                                  "\"Clear matrix\""};
    return {joined("focus ", places[where], " and press ",
                   QKeySequence(keys[which]).toString().toStdString(),
                   which == 0 ? joined(", answering with ", file.describe()) : std::string()),
            [which, where, file, key = keys[which]](CommandRun& run) {
                app::TForm1& form = run.form();
                // Entry 0 is null: the focus is left wherever the earlier commands put it.
                QWidget* const targets[] = {nullptr, form.StringGrid1, form.Memo1, form.Button4};
                if (targets[where] != nullptr) {
                    targets[where]->setFocus();
                }
                // Only Ctrl+O opens a file, answering the dialog with the drawn file; the other
                // two keys are checked as a Solve.
                if (which == 0) {
                    const std::optional<QString> path = placeFile(run, file);
                    const Act& act =
                        run.input([&] { openWithKeys(form, path, key); }, Input::showingBoxes);
                    checkLoaded(run, act, file);
                    return;
                }
                const Act& act = run.input([key] { pressKeys(key); }, Input::showingBoxes);
                checkSolve(run, act);
            }};
}

// F2 or a double-click edits the text in place: the arrows move the text cursor in it.
Command editInPlace(Random& random) {
    const int column = nearTheCorner(random, 0);
    const int row = nearTheCorner(random, 1);
    const auto start = static_cast<EditStart>(random.between(0, 1));
    // -1 stands for pressing Up once; 0 to 3 are that many presses of Left.
    const int lefts = random.between(-1, 3);
    const QString text = numberText(random);
    return {joined(start == EditStart::f2 ? "press F2 on" : "double-click", " cell ",
                   place(column, row), ", ",
                   lefts < 0 ? std::string("press Up") : joined("press Left ", lefts, " times"),
                   ", type ", quoted(text), " and press Enter"),
            [=](CommandRun& run) {
                const CellRange cell = goToShownCell(run.form(), column, row);
                bool opened = false;
                const Act& act =
                    run.input([&] { opened = editCurrentCell(run.form(), start, lefts, text); },
                              Input::action);
                QString edited = act.before.contents.cell(cell.firstColumn, cell.firstRow);
                // Left moves the cursor back from the end of the old text, and the count is
                // clamped at its start; Up puts it at the start. For the old text "12", one Left
                // and "5" expect "152", while three Lefts insert at 0.
                const qsizetype at = lefts < 0 ? 0 : std::max<qsizetype>(0, edited.size() - lefts);
                checkEditedInPlace(run, act, cell, edited.insert(at, text), opened);
            }};
}

// Where a key leaves the current cell: an arrow to the neighbour, Enter and Shift+Enter to the
// next and the previous cell in reading order; never off the sheet shown.
CellRange movedTo(const Snapshot& window, const CellRange& cell, QKeyCombination keys) {
    // The sheet's size comes from the window before the key, the same one whose cell was current.
    const int columns = window.frame.sheetColumns;
    // Rows are numbered from 1 past the header row, so the last row's number is sheetRows - 1.
    const int rows = window.frame.sheetRows - 1;
    int c = cell.firstColumn;
    int r = cell.firstRow;
    // Index in reading order from 0: with 3 columns, cell (2, 1) is 2 and cell (0, 2) is 3.
    const int place = (r - 1) * columns + c;
    switch (keys.key()) {
    case Qt::Key_Left:
        c = std::max(c - 1, 0);
        break;
    case Qt::Key_Right:
        c = std::min(c + 1, columns - 1);
        break;
    case Qt::Key_Up:
        r = std::max(r - 1, 1);
        break;
    case Qt::Key_Down:
        r = std::min(r + 1, rows);
        break;
    // Enter, with or without Shift, steps in reading order. With 3 columns and 4 rows, Enter on
    // (2, 1) goes from index 2 to 3, that is (0, 2). On the last cell, index 11, the clamp keeps
    // it there.
    default: {
        // Only Shift alone counts as going back; any other modifiers step forward.
        const int step = keys.keyboardModifiers() == Qt::ShiftModifier ? -1 : 1;
        const int next = std::clamp(place + step, 0, rows * columns - 1);
        c = next % columns;
        r = next / columns + 1;
    }
    }
    return {c, r, c, r};
}

// Typing into a cell, or not, then a key that moves on: an arrow or Enter, Shift+Enter.
Command moveWithAKey(Random& random) {
    const int column = nearTheCorner(random, 0);
    const int row = nearTheCorner(random, 1);
    // Seven in ten type a number first; the rest only press the key.
    const QString text = random.percent(70) ? numberText(random) : QString();
    const QKeyCombination keys[] = {QKeyCombination(Qt::Key_Left),   QKeyCombination(Qt::Key_Right),
                                    QKeyCombination(Qt::Key_Up),     QKeyCombination(Qt::Key_Down),
                                    QKeyCombination(Qt::Key_Return), Qt::SHIFT | Qt::Key_Return};
    const QKeyCombination key = keys[random.between(0, 5)];
    return {joined("go to cell ", place(column, row),
                   text.isEmpty() ? std::string() : joined(", type ", quoted(text)), " and press ",
                   QKeySequence(key).toString().toStdString()),
            [column, row, text, key](CommandRun& run) {
                const CellRange cell = goToShownCell(run.form(), column, row);
                const Act& act = run.input(
                    [&] {
                        if (!text.isEmpty()) {
                            // The editor is left open, so the key that follows both ends the edit
                            // and moves on.
                            typeIntoCurrentCell(run.form(), text, EditEnd::leaveOpen);
                        }
                        pressKeys(key);
                    },
                    Input::action);
                const QModelIndex current = run.form().StringGrid1->currentIndex();
                // The view's row 0 is the sheet's row 1 in this numbering, hence the +1.
                const CellRange now{current.column(), current.row() + 1, current.column(),
                                    current.row() + 1};
                // The expected place is worked out from the window before the input.
                checkMoved(run, act, cell, text, now, movedTo(act.before, cell, key));
            }};
}

// The undo keys from the sheet or from a button, which give them to the window.
Command undoOrRedo(Random& random, bool undo, int times) {
    const int where = random.between(0, 2);
    // A redo uses Ctrl+Y or Ctrl+Shift+Z at even odds.
    const QKeyCombination keys = undo                 ? Qt::CTRL | Qt::Key_Z
                                 : random.percent(50) ? Qt::CTRL | Qt::Key_Y
                                                      : Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
    const char* const places[] = {"the sheet", "\"Clear matrix\"", "\"Solve the system\""};
    return {joined("focus ", places[where], " and press ",
                   QKeySequence(keys).toString().toStdString(),
                   times > 1 ? joined(" ", times, " times") : std::string()),
            [where, keys, undo, times](CommandRun& run) {
                app::TForm1& form = run.form();
                QWidget* const targets[] = {form.StringGrid1, form.Button4, form.Button3};
                targets[where]->setFocus();
                // Each press is an input of its own, so the history is checked after every move;
                // the loop stops at the first failure.
                for (int i = 0; i < times && !run.failure(); ++i) {
                    run.input([keys] { pressKeys(keys); }, undo ? Input::undo : Input::redo);
                }
            }};
}

// The Steps window shows the work of the last Solve and changes nothing of the main window.
Command showSteps(Random& random) {
    const int where = random.between(0, 2);
    const bool close = random.percent(60);
    const char* const places[] = {"the sheet", "\"Clear matrix\"", "\"Solve the system\""};
    return {joined("focus ", places[where], ", press Ctrl+T",
                   close ? ", close the Steps window" : ", leave the Steps window open",
                   " and click back on the main window"),
            [where, close](CommandRun& run) {
                app::TForm1& form = run.form();
                QWidget* const targets[] = {form.StringGrid1, form.Button4, form.Button3};
                targets[where]->setFocus();
                bool back = false;
                // back is set by the lambda and tells whether the main window was active again
                // after the Steps window.
                const Act& act = run.input([&] { back = lookAtSteps(form, close); }, Input::action);
                // The whole input, Steps window included, must leave every part of the main window
                // as it found it.
                run.expectUnchanged(act, "the Steps window");
                if (!back) {
                    run.fail("the main window did not become active again");
                }
            }};
}

// The practice window reads the sheet as shown and changes nothing of the main window, whatever
// the student types into it, an operation that cannot be read or applied included.
Command practiseTheElimination(Random& random) {
    const int where = random.between(0, 2);
    const bool undo = random.percent(30);
    const bool close = random.percent(60);
    const char* const lines[] = {"R1 <-> R2",     "R2 -> R2 - 3R1", "R1 -> (1/2)R1; R2 = R2 + R1",
                                 "R9 -> R9 + R1", "R1 -> 0R1",      "banana"};
    // between(0, 5) picks one of the six lines.
    const char* const line = lines[random.between(0, 5)];
    const char* const places[] = {"the sheet", "\"Clear matrix\"", "\"Solve the system\""};
    return {joined("focus ", places[where], ", press Ctrl+R, type \"", line, "\" and Enter",
                   undo ? ", press Ctrl+Z" : "",
                   close ? ", close the practice window" : ", leave it open",
                   " and click back on the main window"),
            [where, undo, close, line](CommandRun& run) {
                app::TForm1& form = run.form();
                QWidget* const targets[] = {form.StringGrid1, form.Button4, form.Button3};
                targets[where]->setFocus();
                bool back = false;
                const Act& act =
                    run.input([&] { back = practise(form, QString::fromUtf8(line), undo, close); },
                              Input::action);
                run.expectUnchanged(act, "the practice window");
                if (!back) {
                    run.fail("the main window did not become active again");
                }
            }};
}

Command undoOnce(Random& random) {
    return undoOrRedo(random, true, 1);
}
Command redoOnce(Random& random) {
    return undoOrRedo(random, false, 1);
}
Command undoSeveral(Random& random) {
    // Several means 2 to 8 presses, shown in the description as the count.
    return undoOrRedo(random, true, random.between(2, 8));
}
Command redoSeveral(Random& random) {
    return undoOrRedo(random, false, random.between(2, 8));
}

struct CommandKind {
    const char* name;
    // Weights sum to 124 over the table below, so typing into a cell is drawn about 24 times in
    // 124.
    int weight; // how often it is drawn, beside the others' weights
    // Called once per drawn command, right after the pick, so its draws are part of the seed's
    // sequence.
    Command (*make)(Random& random);
};

const CommandKind commandKinds[] = {
    {"type into a cell", 24, typeIntoCell},
    {"solve", 10, solve},
    {"clear", 3, clear},
    {"open a file", 6, openSavedFile},
    {"drop a file", 3, dropSavedFile},
    {"paste", 5, paste},
    {"paste as a system", 5, pasteAsSystem},
    {"delete a range", 4, deleteRange},
    {"step a counter", 8, stepACounter},
    {"type a count", 5, typeACount},
    {"end a typed count", 4, endATypedCount},
    {"cut a range", 3, cutRange},
    {"press a command key", 5, pressACommandKey},
    {"edit a cell in place", 4, editInPlace},
    {"move with a key", 6, moveWithAKey},
    {"undo", 10, undoOnce},
    {"redo", 7, redoOnce},
    {"undo several", 3, undoSeveral},
    {"redo several", 3, redoSeveral},
    {"look at the steps", 3, showSteps},
    {"practise the elimination", 3, practiseTheElimination},
};

} // namespace

std::vector<Command> randomCommands(std::uint64_t seed) {
    Random random(seed);
    // The total is summed from the table, so a new row needs no other change here.
    int total = 0;
    for (const CommandKind& kind : commandKinds) {
        total += kind.weight;
    }
    std::vector<Command> commands;
    // The sequence length, 30 to 80, is the first value drawn from the seed.
    const int count = random.between(30, 80);
    for (int i = 0; i < count; ++i) {
        // Each weight takes its share of 1 to total. Draw 30 gives 30 - 24 = 6 after the first row
        // and 6 - 10 = -4 at solve, so solve is picked; a draw of 24 stops at the first row.
        int drawn = random.between(1, total);
        for (const CommandKind& kind : commandKinds) {
            drawn -= kind.weight;
            if (drawn <= 0) {
                commands.push_back(kind.make(random));
                break;
            }
        }
    }
    return commands;
}

} // namespace random_commands
