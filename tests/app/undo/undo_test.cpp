/*
 * Checks the main window's undo history: each command tested here leaves one step that undo
 * reverts exactly and redo reapplies, while sizing by the program, cancelled or unchanged edits
 * and failed commands leave none. The Undo fixture types the example system with one changed text
 * and opens files through a prepared dialog answer in its own temporary folder. Parameterised
 * suites run the same checks over tables of commands, of failing commands and of undo keys.
 * Comparisons use WindowContents snapshots of the whole window, cells, counters, sheet size and
 * result list, taken before and after, together with the QUndoStack's count and index.
 */
#include "app/undo/window_history.h"
#include "app/vcl/tapplication.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tfiledialog.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "support/dialog_answer.h"
#include "support/temporary_folder.h"
#include "support/test_names.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest/QTest>

#include <optional>

namespace {

class Undo : public WindowTest {
protected:
    // The example, its -11 typed as "-11.0": the sheet shows what was typed until a Solve.
    void typeTheSystem() {
        std::vector<QStringList> rows = exampleRows();
        // Row 1 is the second equation and cell 3 its right-hand side, after three unknowns; a
        // Solve later writes "3" there in place of the typed text.
        rows[1][3] = "-11.0";
        typeSystem(rows);
    }

    // Answers the open dialog with a file of these bytes in the fixture's folder, then presses
    // Open; any error box fails at once with its text shown.
    void openAnswering(const QByteArray& bytes) {
        test_support::answerWithFile(*form->OpenDialog1, folder, "system.txt", bytes.toStdString());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    }

    // Lives as long as the fixture, so a file written for a dialog still exists when the command
    // reads it.
    test_support::TemporaryFolder folder;
};

// A command under test: its name for traces and failure messages, and the function that runs it on
// the window.
struct CommandCase {
    const char* name;
    void (*run)(app::TForm1& form);
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

class UndoEachCommand : public Undo, public ::testing::WithParamInterface<CommandCase> {};

// One step for the command: undo puts back every cell, both counters, the sheet's size and the
// result list as they were before it, redo as they were after it.
TEST_P(UndoEachCommand, undo_restores_exactly_and_redo_reapplies) {
    typeTheSystem();
    // A result line and a cell outside the system make the snapshot prove that undo keeps the list
    // and hidden cells as they were.
    form->Memo1->addLine("x[1]=41");
    form->StringGrid1->setCell(12, 9, "hidden");
    const WindowContents before = contentsOf(*form);
    // The command must add exactly one step to this count.
    const int steps = form->history().stack().count();
    GetParam().run(*form);
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    const WindowContents after = contentsOf(*form);
    ASSERT_NE(after, before);
    EXPECT_EQ(form->history().stack().count(), steps + 1);

    form->history().undo();
    EXPECT_EQ(contentsOf(*form), before);
    form->history().redo();
    EXPECT_EQ(contentsOf(*form), after);
    // Undo after the redo proves the step can go back and forth more than once.
    form->history().undo();
    EXPECT_EQ(contentsOf(*form), before);
}

void solve(app::TForm1& form) {
    QTest::mouseClick(form.Button3, Qt::LeftButton);
}

void clear(app::TForm1& form) {
    QTest::mouseClick(form.Button4, Qt::LeftButton);
}

// Copies the second equation into the third, columns 0 to 3, then gives the copy a right-hand side
// of 5: the same left side with two right-hand sides has no solution.
void solveWithoutSolution(app::TForm1& form) {
    // The second equation twice, once with another right-hand side: only the list changes.
    for (int c = 0; c <= 3; ++c) {
        form.StringGrid1->setCell(static_cast<std::uint8_t>(c), 3,
                                  form.StringGrid1->cell(static_cast<std::uint8_t>(c), 2));
    }
    form.StringGrid1->setCell(3, 3, "5");
    // Cleared, so the Solve's step is the only one.
    form.history().stack().clear();
    QTest::mouseClick(form.Button3, Qt::LeftButton);
}

const CommandCase commands[] = {
    {"solve_write_back", solve},
    {"clear_matrix", clear},
};

// byName names each instance by its case name.
INSTANTIATE_TEST_SUITE_P(Commands, UndoEachCommand, ::testing::ValuesIn(commands),
                         test_names::byName);

// Undo puts the list back to its heading and the second equation back to its typed text; redo
// brings back both the answer and the reduced row.
TEST_F(Undo, redoing_a_solve_lists_its_values_again) {
    typeTheSystem();
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    const QStringList solved = exampleResultLines();
    ASSERT_EQ(form->Memo1->lines(), solved);
    form->history().undo();
    EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    EXPECT_EQ(sheetRow(*form, 2), QStringList({"-3", "-1", "2", "-11.0"}));
    form->history().redo();
    EXPECT_EQ(form->Memo1->lines(), solved);
    EXPECT_EQ(sheetRow(*form, 2), QStringList({"0", "1", "0", "3"}));
}

TEST_F(Undo, open_restores_the_counters_the_size_and_the_texts) {
    fillEveryCell(*form);
    form->upravMriezku(6, 4);
    const WindowContents start = contentsOf(*form);
    form->pocR->setText("12"); // typed: the open applies it first, as a counter step of its own
    form->Memo1->addLine("x[1]=41");
    WindowContents before = contentsOf(*form);
    // The counter's 12 is applied as a step before the open: 12 equations plus the header row make
    // 13 sheet rows.
    before.sheetRows = 13;
    // The file declares 3 equations in 2 unknowns, hence the counter "3" and the headers x1, x2,
    // b.
    openAnswering("3 2\n1 2 3\n4 5 6\n7 8 9\n");
    const WindowContents after = contentsOf(*form);
    ASSERT_EQ(after.rowCounter, "3");
    ASSERT_EQ(after.sheetColumns, 3);
    ASSERT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "b"}));

    // A counter step after it is a step of its own, undone first.
    QTest::mouseClick(form->UpDownS->upArrow(), Qt::LeftButton);
    // Three steps: the counter applied before the open, the open itself, and the arrow click.
    ASSERT_EQ(form->history().stack().count(), 3);
    form->history().undo();
    WindowContents steppedBack = after;
    steppedBack.cells[3] = "b"; // a hidden header cell, as the step back down leaves it
    EXPECT_EQ(contentsOf(*form), steppedBack);
    form->history().undo();
    EXPECT_EQ(contentsOf(*form), before);
    // Before the open the sheet had four unknowns and b, from upravMriezku(6, 4).
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "b"}));
    form->history().undo();
    WindowContents started = start;
    // start was taken before the typed counter and the added line; the line appears in every later
    // snapshot since no step made it.
    started.results = before.results; // the line added after the sizing, which no step made
    EXPECT_EQ(contentsOf(*form), started);
    // Two redos bring back the counter and the open, but not the arrow's step.
    form->history().redo();
    form->history().redo();
    EXPECT_EQ(contentsOf(*form), after);
}

TEST_F(Undo, a_finished_cell_edit_is_one_step) {
    // setCell makes no step, so the typed edit is the only one counted.
    form->StringGrid1->setCell(1, 1, "old");
    typeIntoCell(1, 1, "new");
    pressEnter();
    EXPECT_EQ(form->history().stack().count(), 1);
    form->history().undo();
    EXPECT_EQ(form->StringGrid1->cell(1, 1), "old");
    form->history().redo();
    EXPECT_EQ(form->StringGrid1->cell(1, 1), "new");
}

TEST_F(Undo, an_edit_left_with_escape_or_unchanged_is_no_step) {
    // Escape abandons the edit, and F2 then Enter finishes an edit that changed nothing; neither
    // may add a step.
    typeIntoCell(1, 1, "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    form->StringGrid1->setFocus();
    QTest::keyClick(form->StringGrid1, Qt::Key_F2);
    pressEnter();
    EXPECT_EQ(form->history().stack().count(), 0);
}

TEST_F(Undo, a_new_step_after_an_undo_drops_the_redo) {
    typeIntoCell(0, 1, "1");
    pressEnter();
    typeIntoCell(0, 2, "2");
    pressEnter();
    form->history().undo();
    ASSERT_TRUE(form->history().stack().canRedo());
    typeIntoCell(0, 3, "3");
    pressEnter();
    EXPECT_FALSE(form->history().stack().canRedo());
    form->history().redo();
    // The undone edit is gone for good: redo has nothing, so the cell stays empty.
    EXPECT_EQ(form->StringGrid1->cell(0, 2), QString());
    EXPECT_EQ(form->StringGrid1->cell(0, 3), "3");
}

TEST_F(Undo, the_no_solution_verdict_is_one_step_for_the_result_list) {
    typeTheSystem();
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    const WindowContents solved = contentsOf(*form);
    solveWithoutSolution(*form);
    // The verdict arrives as one box, and the list is emptied down to its heading.
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    form->history().undo();
    EXPECT_EQ(form->Memo1->lines(), solved.results);
}

// Twelve typed cells, the Solve, the Clear and 86 edits make 12 + 1 + 1 + 86 = 100 steps.
TEST_F(Undo, a_hundred_steps_undo_back_to_the_start) {
    form->upravMriezku(3, 3); // sizing by the program itself is no step
    const WindowContents start = contentsOf(*form);
    typeTheSystem(); // 12 edits
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    for (int i = 0; i < 86; ++i) {
        // Cells repeat every 12 edits across columns 0 to 3 and rows 1 to 3, but each value i + 1
        // differs, so every edit changes its cell and counts.
        typeIntoCell(i % 4, 1 + i % 3, QString::number(i + 1));
        pressEnter();
    }
    ASSERT_EQ(form->history().stack().count(), 100);
    const WindowContents end = contentsOf(*form);
    for (int i = 0; i < 100; ++i) {
        form->history().undo();
    }
    EXPECT_EQ(contentsOf(*form), start);
    EXPECT_FALSE(form->history().stack().canUndo());
    for (int i = 0; i < 100; ++i) {
        form->history().redo();
    }
    EXPECT_EQ(contentsOf(*form), end);
}

// A command that fails changes nothing, so it leaves no step and what was undone before it can
// still be redone.
struct FailedCommand {
    const char* name;
    const char* cells[2][6]; // rows 1 and 2 of the sheet, columns 0 to 5
    void (*run)(app::TForm1& form, const test_support::TemporaryFolder& folder);
    const char* shown;
};

void PrintTo(const FailedCommand& c, std::ostream* out) {
    *out << c.name;
}

class UndoAfterAFailure : public Undo, public ::testing::WithParamInterface<FailedCommand> {
protected:
    // Writes six columns of rows 1 and 2, which upravMriezku(2, 5) makes 2 equations in 5 unknowns
    // with b.
    void fillRows(const FailedCommand& c) {
        for (int r = 0; r < 2; ++r) {
            for (int col = 0; col <= 5; ++col) {
                form->StringGrid1->setCell(static_cast<std::uint8_t>(col),
                                           static_cast<std::uint8_t>(r + 1), c.cells[r][col]);
            }
        }
    }
};

TEST_P(UndoAfterAFailure, leaves_no_step_and_keeps_the_redo) {
    const FailedCommand& c = GetParam();
    fillRows(c);
    form->upravMriezku(2, 5); // the system's size, set by the program: no step
    // One edit made and undone, so a redo is pending when the command fails.
    typeIntoCell(1, 2, "4");
    pressEnter();
    form->history().undo();
    const WindowContents before = contentsOf(*form);
    c.run(*form, folder);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, c.shown);
    EXPECT_EQ(contentsOf(*form), before);
    // The undone step is still on the stack with the index before it: the failure dropped no redo.
    EXPECT_EQ(form->history().stack().count(), 1);
    EXPECT_EQ(form->history().stack().index(), 0);
    ASSERT_TRUE(form->history().stack().canRedo());
    form->history().redo();
    EXPECT_EQ(form->StringGrid1->cell(1, 2), "4");
}

// The count typed into a box that the command applies first is a step of its own, before the
// command's, and stays when the command then fails.
TEST_P(UndoAfterAFailure, keeps_the_count_it_applied_first_as_a_step) {
    const FailedCommand& c = GetParam();
    fillRows(c);
    const WindowContents start = contentsOf(*form);
    // The row counter box gets "2" typed over its text; the command applies that count first.
    form->pocR->setFocus();
    form->pocR->selectAll();
    QTest::keyClicks(form->pocR, "2");
    WindowContents applied = contentsOf(*form);
    // Applying 2 gives 3 sheet rows: the header and two equations.
    applied.sheetRows = 3;
    c.run(*form, folder);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, c.shown);
    EXPECT_EQ(contentsOf(*form), applied);
    ASSERT_EQ(form->history().stack().count(), 1);
    // The counter's step carries this label, and it is the only step on the stack.
    EXPECT_EQ(form->history().stack().undoText(), "Number of rows");
    form->history().undo();
    EXPECT_EQ(contentsOf(*form), start);
    form->history().redo();
    EXPECT_EQ(contentsOf(*form), applied);
}

void openBadFile(app::TForm1& form, const test_support::TemporaryFolder& folder) {
    // The file declares 2 equations in 2 unknowns, but its second row holds "x".
    test_support::answerWithFile(*form.OpenDialog1, folder, "bad.txt", "2 2\n1 2 3\n4 x 6\n");
    QTest::mouseClick(form.Button1, Qt::LeftButton);
}

void pasteTooSmallASystem(app::TForm1& form, const test_support::TemporaryFolder&) {
    // One equation of two unknowns, fewer than the 2 equations a system needs; Ctrl+Shift+V is the
    // paste as a system.
    QGuiApplication::clipboard()->setText("1 2 3\n");
    form.StringGrid1->setFocus();
    QTest::keyClick(form.StringGrid1, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
}

void solveIn(app::TForm1& form, const test_support::TemporaryFolder&) {
    solve(form);
}

// Every case keeps a step to redo and must leave exactly the message shown, including the empty
// cell shown as ''.
const FailedCommand failedCommands[] = {
    {"solve_stopped_by_a_bad_cell",
     {{"1", "0", "0", "0", "0", "1"}, {"0", "1", "abc", "0", "0", "2"}},
     solveIn,
     "'abc' is not a valid floating point value."},
    {"solve_stopped_by_an_empty_cell",
     {{"1", "0", "0", "0", "0", "1"}, {"0", "1", "0", "", "0", "2"}},
     solveIn,
     "'' is not a valid floating point value."},
    {"solve_stopped_by_an_overflow",
     {{"1E-300", "0", "0", "0", "0", "1E300"}, {"0", "1", "0", "0", "0", "1"}},
     solveIn,
     "Floating point overflow."},
    {"open_of_a_bad_file",
     {{"1", "0", "0", "0", "0", "1"}, {"0", "1", "0", "0", "0", "2"}},
     openBadFile,
     "Invalid numeric input."},
    {"paste_of_a_block_too_small_for_a_system",
     {{"1", "0", "0", "0", "0", "1"}, {"0", "1", "0", "0", "0", "2"}},
     pasteTooSmallASystem,
     "The pasted block holds 1 equation in 2 variables; a system has 2 to 20 of each."},
};

INSTANTIATE_TEST_SUITE_P(Failures, UndoAfterAFailure, ::testing::ValuesIn(failedCommands),
                         test_names::byName);

// One undo key: its name, the key with its modifiers, and whether it redoes.
struct UndoKey {
    const char* name;
    QKeyCombination keys;
    bool redo;
};

class UndoKeys : public Undo, public ::testing::WithParamInterface<UndoKey> {};

// The window's keys work from the sheet and from a button; a counter's edit box keeps them.
TEST_P(UndoKeys, work_anywhere_but_in_a_text_box) {
    const UndoKey& k = GetParam();
    form->StringGrid1->setCell(0, 1, "old");
    typeIntoCell(0, 1, "new");
    pressEnter();
    // A redo key needs an undone step to redo.
    if (k.redo) {
        form->history().undo();
    }
    const QString afterKey = k.redo ? "new" : "old";
    for (QWidget* focus :
         {static_cast<QWidget*>(form->StringGrid1), static_cast<QWidget*>(form->Button4)}) {
        SCOPED_TRACE(focus->metaObject()->className());
        focus->setFocus();
        QTest::keyClick(focus, k.keys.key(), k.keys.keyboardModifiers());
        EXPECT_EQ(form->StringGrid1->cell(0, 1), afterKey);
        // The opposite call resets the cell, so the next focus widget starts from the same state.
        k.redo ? form->history().undo() : form->history().redo();
    }
    const QString sheetBefore = form->StringGrid1->cell(0, 1);
    form->pocR->setFocus();
    form->pocR->selectAll();
    QTest::keyClicks(form->pocR, "9");
    if (k.redo) {
        // The box's own undo, so that the box's redo has "9" to put back.
        form->pocR->undo();
    }
    QTest::keyClick(form->pocR, k.keys.key(), k.keys.keyboardModifiers());
    // The box handled the key itself: redo keeps "9", Ctrl+Z returns to the text before the
    // typing, "5", and the sheet is untouched.
    EXPECT_EQ(form->pocR->text(), k.redo ? "9" : "5");
    EXPECT_EQ(form->StringGrid1->cell(0, 1), sheetBefore);
}

// One undo key and the two redo keys.
const UndoKey undoKeys[] = {
    {"ctrl_z_undoes", Qt::CTRL | Qt::Key_Z, false},
    {"ctrl_shift_z_redoes", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, true},
    {"ctrl_y_redoes", Qt::CTRL | Qt::Key_Y, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, UndoKeys, ::testing::ValuesIn(undoKeys), test_names::byName);

} // namespace
