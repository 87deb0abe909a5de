/*
 * Works out, for each sheet command acted in a random run, what the window should look like
 * afterwards, starting from the snapshot taken before it, and reports each mismatch through
 * CommandRun. Each check copies act.before's Contents and Frame, applies the command's expected
 * effect, and compares the result with the window after. expectStepIfChanged then holds the undo
 * history to exactly one new step whenever the window changed. sizedFrame, withHeader and settled
 * model the two counters, the sheet's size and the header row, which several checks share.
 */
#include "command_checks.h"

#include "app/commands/clipboard.h"
#include "app/sheet/clipboard_block.h"
#include "app/vcl/counterrules.h"
#include "engine/number_text.h"
#include "engine/system_limits.h"
#include "files/file_tokens.h"
#include "files/load_command.h"

#include <algorithm>

namespace random_commands {

namespace {

// The results list that commands resetting the window leave behind: one entry, "Solution".
const QStringList resetList{QStringLiteral("Solution")};

// The contents after writing rows of texts from (column, row) on.
Contents written(Contents contents, const Rows& rows, int column, int row) {
    // Each row writes as many cells as it has, so ragged rows are written as they are; cell (c, r)
    // of rows lands at (column + c, row + r).
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            contents.setCell(column + static_cast<int>(c), row + static_cast<int>(r), rows[r][c]);
        }
    }
    return contents;
}

// Returns a reference into frame, so callers change the counter in place.
Counter& counterIn(Frame& frame, CountBox box) {
    return box == CountBox::rows ? frame.rows : frame.columns;
}

// Sizes the sheet as a load or a system paste does. The equations are the row count and the
// variables are one fewer than the first row's cells, since b is last: two rows of four cells give
// 2 equations and 3 variables. An empty block gives 0 for both, which sizedFrame clamps. Cells are
// written from column 0 and row 1, below the header, and the results are reset.
void expectSheetSized(CommandRun& run, const Act& act, const Rows& rows, const char* what) {
    const auto equations = static_cast<int>(rows.size());
    const int variables = rows.empty() ? 0 : static_cast<int>(rows.front().size()) - 1;
    run.expectFrame(act, sizedFrame(act.before.frame, equations, variables), what);
    Contents expected = written(act.before.contents, rows, 0, 1);
    expected.results = resetList;
    run.expectContents(act, expected, what);
    expectStepIfChanged(run, act, what);
}

// An empty list counts as all empty.
bool allEmpty(const QStringList& cells) {
    return std::ranges::all_of(cells, [](const QString& cell) { return cell.isEmpty(); });
}

// A number as a saved file writes it, in the sheet's format; any other text as it is.
QString asFileNumber(const QString& text) {
    // Empty text, text that is not a file value, and a value too large for the file stay as typed.
    // Anything else is parsed and written again through engine::formatNumber of its double, so
    // different spellings of one number come out alike.
    const std::optional<files::FileValue> value = files::parseValueToken(text.toStdString());
    if (text.isEmpty() || !value || value->tooLarge) {
        return text;
    }
    return QString::fromStdString(engine::formatNumber(files::toDouble(*value)));
}

// What Ctrl+Shift+V makes of a block: no empty rows at its end or columns at its right, and
// each number a saved file could hold written as a load writes it.
Rows asPastedSystem(Rows rows) {
    // Empty rows are dropped from the end first; an empty block then skips the column loop.
    while (!rows.empty() && allEmpty(rows.back())) {
        rows.pop_back();
    }
    // Strips the right column while every row ends in an empty cell. A row that has become an
    // empty list stops the loop, because all_of then fails. Example: {1, "", ""} and {2, 3, ""}
    // lose their third column, then stop, because the second row ends in 3.
    while (!rows.empty() && std::ranges::all_of(rows, [](const QStringList& row) {
        return !row.isEmpty() && row.back().isEmpty();
    })) {
        for (QStringList& row : rows) {
            row.removeLast();
        }
    }
    // Every remaining cell, empty or not, goes through asFileNumber.
    for (QStringList& row : rows) {
        for (QString& cell : row) {
            cell = asFileNumber(cell);
        }
    }
    return rows;
}

} // namespace

// An unchanged window must make no undo step. A changed one must push exactly one step just after
// the old index and leave it on top. Example: before at index 2 of count 4 (two steps undone),
// after must be count 3, index 3, with nothing to redo.
void expectStepIfChanged(CommandRun& run, const Act& act, const char* what) {
    if (act.after.sameWindow(act.before)) {
        run.expectNoStep(act, what);
        return;
    }
    const int index = act.before.history.index + 1;
    const History& is = act.after.history;
    if (is.count != index || is.index != index || is.canRedo) {
        run.fail(std::string(what) + " changed the window but left the undo history at " +
                 describeHistory(act.after.history) + " after " +
                 describeHistory(act.before.history));
    }
}

// Brings each counter's typed text and last reported value level with its value. A counter whose
// value differed from the one it last reported now reports it: the rows counter resizes the sheet
// to value + 1 rows, and the columns counter rebuilds the header.
Snapshot settled(Snapshot window) {
    Frame& frame = window.frame;
    for (Counter* counter : {&frame.rows, &frame.columns}) {
        // The pointer comparison further down tells the two counters apart inside the loop.
        const bool moved = counter->value != counter->last;
        *counter = {counter->value, QString::number(counter->value), counter->value};
        if (moved && counter == &frame.rows) {
            frame.sheetRows = counter->value + 1;
        } else if (moved) {
            frame = withHeader(frame, counter->value);
        }
    }
    return window;
}

// Counts outside the engine's limits are clamped to the nearest one. The typed text and the last
// reported value are set to match, and the sheet gets one extra row for the header.
Frame sizedFrame(const Frame& before, int equations, int variables) {
    Frame frame = before;
    const int rows = std::clamp(equations, engine::fewestEquations, engine::mostEquations);
    const int columns = std::clamp(variables, engine::fewestVariables, engine::mostVariables);
    frame.rows = {rows, QString::number(rows), rows};
    frame.columns = {columns, QString::number(columns), columns};
    frame.sheetRows = rows + 1;
    return withHeader(frame, columns);
}

// Example: 3 variables give the header x1, x2, x3, b and 4 sheet columns.
Frame withHeader(Frame frame, int variables) {
    frame.sheetColumns = variables + 1;
    // The header row of the new size; cells beyond it keep their texts.
    for (int c = 0; c < variables; ++c) {
        frame.header[c] = QStringLiteral("x%1").arg(c + 1);
    }
    frame.header[variables] = QStringLiteral("b");
    return frame;
}

void checkTyped(CommandRun& run, const Act& act, const CellRange& cell, const QString& text,
                EditEnd end, bool opened) {
    // Typing that never opened an editor is a failure of its own, and nothing else is checked.
    if (!opened) {
        run.fail("typing did not open the cell's editor");
        return;
    }
    if (end == EditEnd::escape) {
        // Escape gives the cell the text it had when the editor opened: the window as before.
        run.expectUnchanged(act, "typing then Escape");
        return;
    }
    // Enter, or an editor left open, shows the typed text in the cell with the frame untouched.
    Contents expected = act.before.contents;
    expected.setCell(cell.firstColumn, cell.firstRow, text);
    run.expectContents(act, expected, "typing");
    run.expectFrame(act, act.before.frame, "typing");
    // An editor left open has made no undo step yet, whatever it shows.
    if (end == EditEnd::leaveOpen) {
        run.expectNoStep(act, "typing into an editor left open");
    } else {
        expectStepIfChanged(run, act, "typing then Enter");
    }
}

// Every cell text is emptied and the results are reset, while the counts and the header in the
// frame stay.
void checkCleared(CommandRun& run, const Act& act) {
    Contents expected = act.before.contents;
    expected.cells.fill(QString());
    expected.results = resetList;
    run.expectContents(act, expected, "\"Clear matrix\"");
    run.expectFrame(act, act.before.frame, "\"Clear matrix\"");
    expectStepIfChanged(run, act, "\"Clear matrix\"");
}

void checkLoaded(CommandRun& run, const Act& act, const SavedFile& file) {
    // A failed load shows one box with the file's message, flagged true, and leaves everything as
    // it was.
    if (file.outcome == SavedFile::Outcome::fails) {
        run.expectBoxes(act, {{file.message, true}});
        run.expectUnchanged(act, "a failed load");
        return;
    }
    run.expectBoxes(act, {});
    // A cancelled load still resets the results, so it makes a step only if that reset changed the
    // window.
    if (file.outcome == SavedFile::Outcome::cancelled) {
        Contents expected = act.before.contents;
        expected.results = resetList;
        run.expectContents(act, expected, "a cancelled load");
        run.expectFrame(act, act.before.frame, "a cancelled load");
        expectStepIfChanged(run, act, "a cancelled load");
        return;
    }
    Rows rows = file.cells;
    // With no rows, the equation count 0 is clamped up to the fewest allowed.
    if (rows.empty()) {
        // No equations: the sheet is sized from the variables alone and no cell is written.
        run.expectFrame(act, sizedFrame(act.before.frame, 0, file.variables), "a load");
        Contents expected = act.before.contents;
        expected.results = resetList;
        run.expectContents(act, expected, "a load");
        expectStepIfChanged(run, act, "a load");
        return;
    }
    expectSheetSized(run, act, rows, "a load");
}

void checkPasted(CommandRun& run, const Act& act, const Rows& block, const CellRange& selection) {
    Contents expected = act.before.contents;
    // A single-cell block fills every cell of the selection, inclusive at both ends.
    if (block.size() == 1 && block.front().size() == 1) {
        for (int r = selection.firstRow; r <= selection.lastRow; ++r) {
            for (int c = selection.firstColumn; c <= selection.lastColumn; ++c) {
                expected.setCell(c, r, block.front().front());
            }
        }
    } else {
        // Cut off at the edge of the sheet shown; the counts stay as they are.
        Rows shown;
        // Example: with 4 sheet rows and a selection starting at row 2, only the block's first 2
        // rows fit; mid likewise clips each row to the columns left.
        const int rows = act.before.frame.sheetRows - selection.firstRow;
        const int columns = act.before.frame.sheetColumns - selection.firstColumn;
        for (std::size_t r = 0; r < block.size() && static_cast<int>(r) < rows; ++r) {
            shown.push_back(block[r].mid(0, columns));
        }
        expected = written(expected, shown, selection.firstColumn, selection.firstRow);
    }
    run.expectContents(act, expected, "a paste");
    run.expectFrame(act, act.before.frame, "a paste");
    expectStepIfChanged(run, act, "a paste");
}

void checkPastedSystem(CommandRun& run, const Act& act, const Rows& pasted) {
    // Normalized as Ctrl+Shift+V does before any counting.
    const Rows block = asPastedSystem(pasted);
    if (block.empty()) {
        run.expectBoxes(act, {});
        run.expectUnchanged(act, "a paste as a system of empty cells");
        return;
    }
    const auto equations = static_cast<int>(block.size());
    const int variables = static_cast<int>(block.front().size()) - 1;
    // Counts outside the sheet's range are refused with a box built from countRangeMessage, and
    // the window stays as it was.
    if (!files::countsFitSheet(equations, variables)) {
        run.expectBoxes(act, {{QString::fromStdString(files::countRangeMessage(
                                   "The pasted block", "a system", equations, variables)),
                               true}});
        run.expectUnchanged(act, "a refused paste as a system");
        return;
    }
    run.expectBoxes(act, {});
    expectSheetSized(run, act, block, "a paste as a system");
}

// Empties each cell of the range, bounds included, for Delete and for the emptying part of Cut.
void checkEmptied(CommandRun& run, const Act& act, const CellRange& range, const char* command) {
    Contents expected = act.before.contents;
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            expected.setCell(c, r, QString());
        }
    }
    run.expectContents(act, expected, command);
    run.expectFrame(act, act.before.frame, command);
    expectStepIfChanged(run, act, command);
}

// Its undo step, or its merging into the one before, is the history model's to check.
void checkCounterStep(CommandRun& run, const Act& act, CountBox box, bool up) {
    // A counter step never changes cell texts.
    run.expectContents(act, act.before.contents, "a counter step");
    Frame expected = act.before.frame;
    Counter& stepped = counterIn(expected, box);
    const bool rows = box == CountBox::rows;
    // The step is clamped, so a step past a limit leaves the value where it was.
    const int value = std::clamp(stepped.value + (up ? 1 : -1),
                                 rows ? engine::fewestEquations : engine::fewestVariables,
                                 rows ? engine::mostEquations : engine::mostVariables);
    // A step to the value the counter last reported raises no event, so the sheet stays.
    const bool reported = value != stepped.last;
    // The typed text and the last reported value follow the new value.
    stepped = {value, QString::number(value), value};
    // Example: rows at 3, last reported 3, step up gives 4, which is reported, so the sheet has 5
    // rows.
    if (reported && rows) {
        expected.sheetRows = value + 1;
    } else if (reported) {
        expected = withHeader(expected, value);
    }
    run.expectFrame(act, expected, "a counter step");
}

void checkTypedCount(CommandRun& run, const Act& act, CountBox box, const QString& text) {
    // Typing into a count box makes no step and touches neither the cells nor the sheet's size;
    // only the counter's own fields change.
    run.expectNoStep(act, "a typed count");
    run.expectContents(act, act.before.contents, "a typed count");
    Frame expected = act.before.frame;
    Counter& typed = counterIn(expected, box);
    typed.typed = text;
    const bool rows = box == CountBox::rows;
    const auto fewest =
        static_cast<std::int16_t>(rows ? engine::fewestEquations : engine::fewestVariables);
    const auto most =
        static_cast<std::int16_t>(rows ? engine::mostEquations : engine::mostVariables);
    // Text that typedCount cannot read within the limits leaves the value at the count last
    // reported.
    typed.value =
        app::typedCount(text, fewest, most).value_or(static_cast<std::int16_t>(typed.last));
    run.expectFrame(act, expected, "a typed count");
}

void checkCut(CommandRun& run, const Act& act, const CellRange& range, const QString& clipboard) {
    // The cut range's texts before the command, row by row.
    app::CellTexts cells;
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        cells.append(QStringList());
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            cells.back() << act.before.contents.cell(c, r);
        }
    }
    // Whatever the cells hold, their text pastes back as the same cells.
    const app::CellBlock back =
        app::parseCellBlock(clipboard, QLatin1Char(engine::decimalSeparator), app::sheetCells);
    // The size compared is the row count and the first row's length.
    if (back.texts != cells || back.size != app::BlockSize{cells.size(), cells.front().size()}) {
        QStringList lines;
        for (const QStringList& row : cells) {
            lines << row.join(u'\t');
        }
        run.fail("Ctrl+X put " + quoted(clipboard) + " on the clipboard, which pastes as other " +
                 "cells than " + quoted(lines.join(u'\n')));
    }
    // After the clipboard check, Cut must empty the range just as checkEmptied expects.
    checkEmptied(run, act, range, "Cut");
}

// Ending a typed count must leave the window exactly as before.
void checkCountEnded(CommandRun& run, const Act& act) {
    run.expectUnchanged(act, "the end of a typed count");
}

void checkEditedInPlace(CommandRun& run, const Act& act, const CellRange& cell, const QString& text,
                        bool opened) {
    // Reached by F2 or a double-click; an editor that did not open ends the check.
    if (!opened) {
        run.fail("F2 or a double-click did not open the cell's editor");
        return;
    }
    // The edited text replaces the cell, and the edit makes a step only if it changed the window.
    Contents expected = act.before.contents;
    expected.setCell(cell.firstColumn, cell.firstRow, text);
    run.expectContents(act, expected, "an edit in place");
    run.expectFrame(act, act.before.frame, "an edit in place");
    expectStepIfChanged(run, act, "an edit in place");
}

void checkMoved(CommandRun& run, const Act& act, const CellRange& cell, const QString& typed,
                const CellRange& current, const CellRange& expected) {
    // Text typed before the key moved the cursor is committed to the starting cell first; empty
    // typed text writes nothing.
    Contents contents = act.before.contents;
    if (!typed.isEmpty()) {
        contents.setCell(cell.firstColumn, cell.firstRow, typed);
    }
    run.expectContents(act, contents, "a move");
    run.expectFrame(act, act.before.frame, "a move");
    expectStepIfChanged(run, act, "a move");
    // Only the top-left corner of the current cell is compared with the expected one.
    if (current.firstColumn != expected.firstColumn || current.firstRow != expected.firstRow) {
        run.fail("the key moved to cell (" + std::to_string(current.firstColumn) + ", " +
                 std::to_string(current.firstRow) + "), expected (" +
                 std::to_string(expected.firstColumn) + ", " + std::to_string(expected.firstRow) +
                 ")");
    }
}

} // namespace random_commands
