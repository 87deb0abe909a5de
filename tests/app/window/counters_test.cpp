/*
 * Tests the row and column counters beside the sheet. Their arrows, the Up and Down keys, typed
 * counts and upravMriezku resize the sheet, keep the texts of hidden cells, raise counter events
 * and merge into undo steps. Parameterized suites cover an arrow step after typing, by click and
 * by key; the acts that end a run of counter steps in the history; and the undo and redo keys
 * inside the row count box. Each window starts at 5 and 5, a 6 by 6 sheet counting its header row
 * and b column, as the checks assume.
 */
#include "app/undo/window_history.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "support/test_names.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest/QTest>

#include <optional>

namespace {

using app::btNext;
using app::btPrev;
using app::TUDBtnType;

// The two ways a single step is taken: a mouse click on an arrow, or Up or Down pressed in pocR.
enum class Input { arrowClick, arrowKey };

// shown is pocR's text after the step, sheetRows the RowCount including the header row, and events
// the row events the step raises.
struct RowStepCase {
    const char* name;
    std::optional<QString> typed; // typed into pocR before the step
    TUDBtnType arrow;
    QString shown;
    int sheetRows;
    std::vector<TUDBtnType> events;
};

// gtest prints only the case name in its messages.
void PrintTo(const RowStepCase& step, std::ostream* out) {
    *out << step.name;
}

void PrintTo(Input input, std::ostream* out) {
    *out << (input == Input::arrowClick ? "click" : "key");
}

class RowCounterSteps : public WindowTest,
                        public ::testing::WithParamInterface<std::tuple<RowStepCase, Input>> {};

TEST_P(RowCounterSteps, follow_the_typed_value_and_resize_the_sheet) {
    const auto& [c, input] = GetParam();
    // Comes before the first input so that every event raised by this test is recorded.
    recordCounterEvents();
    if (c.typed) {
        form->pocR->setFocus();
        // Selecting all and pressing Backspace empties the box first, so the typed text replaces
        // the 5 instead of adding to it.
        form->pocR->selectAll();
        QTest::keyClick(form->pocR, Qt::Key_Backspace);
        QTest::keyClicks(form->pocR, *c.typed);
        EXPECT_EQ(form->StringGrid1->RowCount(), 6) << "typing alone changed the sheet";
    }
    if (input == Input::arrowClick) {
        QToolButton* arrow =
            c.arrow == btNext ? form->UpDownR->upArrow() : form->UpDownR->downArrow();
        QTest::mouseClick(arrow, Qt::LeftButton);
    } else {
        form->pocR->setFocus();
        QTest::keyClick(form->pocR, c.arrow == btNext ? Qt::Key_Up : Qt::Key_Down);
    }
    EXPECT_EQ(form->pocR->text(), c.shown);
    EXPECT_EQ(form->StringGrid1->RowCount(), c.sheetRows);
    EXPECT_EQ(rowEvents, c.events);
    EXPECT_TRUE(columnEvents.empty());
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "b"}));
    // A step that changed the counter is an undo step, which gives back the value the counter
    // had before, not the text typed into its box.
    ASSERT_EQ(form->history().stack().count(), c.events.empty() ? 0 : 1);
    form->history().undo();
    EXPECT_EQ(form->pocR->text(), c.events.empty() ? c.shown : "5");
    EXPECT_EQ(form->StringGrid1->RowCount(), 6);
}

// A typed value from 2 to 20, the range upravMriezku clamps to below, is the start of the step: 12
// up gives 13, and 20 up stays 20 yet raises btNext and sizes the sheet to 20. Values of 25, 1 and
// abc are ignored, so down goes from the last position 5 to 4. A typed 6 down lands on 5, the
// counter's own value, and raises nothing.
const RowStepCase rowStepCases[] = {
    {"up_from_5", std::nullopt, btNext, "6", 7, {btNext}},
    {"down_from_5", std::nullopt, btPrev, "4", 5, {btPrev}},
    {"typed_12_then_up", "12", btNext, "13", 14, {btNext}},
    {"typed_20_then_up_stays_20_with_an_event", "20", btNext, "20", 21, {btNext}},
    {"typed_25_then_down", "25", btPrev, "4", 5, {btPrev}},
    {"typed_1_then_down", "1", btPrev, "4", 5, {btPrev}},
    {"typed_abc_then_down", "abc", btPrev, "4", 5, {btPrev}},
    {"typed_6_then_down_back_to_5_raises_nothing", "6", btPrev, "5", 6, {}},
};

// Names each of the 16 instances after the case and the input, for example up_from_5_by_click.
INSTANTIATE_TEST_SUITE_P(ArrowsAfterTyping, RowCounterSteps,
                         ::testing::Combine(::testing::ValuesIn(rowStepCases),
                                            ::testing::Values(Input::arrowClick, Input::arrowKey)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Input::arrowClick ? "_by_click"
                                                                                  : "_by_key");
                         });

using Counters = WindowTest;

// Here 20 is the counter's own position, unlike a typed 20 that is not yet applied, so neither the
// click nor the key raises an event.
TEST_F(Counters, up_at_20_reported_as_20_raises_no_event) {
    form->upravMriezku(20, 5);
    recordCounterEvents();
    QTest::mouseClick(form->UpDownR->upArrow(), Qt::LeftButton);
    form->pocR->setFocus();
    QTest::keyClick(form->pocR, Qt::Key_Up);
    EXPECT_EQ(form->pocR->text(), "20");
    EXPECT_TRUE(rowEvents.empty());
    EXPECT_EQ(form->StringGrid1->RowCount(), 21);
}

TEST_F(Counters, rows_hidden_by_a_step_down_show_their_texts_again) {
    recordCounterEvents();
    for (int c = 0; c <= 5; ++c) {
        // Row 5 gets the texts 10 to 15 in columns 0 to 5.
        form->StringGrid1->setCell(static_cast<std::uint8_t>(c), 5, QString::number(c + 10));
    }
    const QStringList row5 = sheetRow(*form, 5);
    QTest::mouseClick(form->UpDownR->downArrow(), Qt::LeftButton);
    QTest::mouseClick(form->UpDownR->downArrow(), Qt::LeftButton);
    // Two steps down leave 3 equations, rows 4 and 5 hidden; the model holds only the equation
    // rows, one fewer than RowCount.
    EXPECT_EQ(form->StringGrid1->RowCount(), 4);
    EXPECT_EQ(form->StringGrid1->model()->rowCount(), 3);
    QTest::mouseClick(form->UpDownR->upArrow(), Qt::LeftButton);
    QTest::mouseClick(form->UpDownR->upArrow(), Qt::LeftButton);
    EXPECT_EQ(form->StringGrid1->RowCount(), 6);
    EXPECT_EQ(sheetRow(*form, 5), row5);
    // Model row 4 is sheet row 5, whose column 0 holds 10.
    EXPECT_EQ(form->StringGrid1->model()->index(4, 0).data().toString(), "10");
    EXPECT_EQ(rowEvents, std::vector<TUDBtnType>({btPrev, btPrev, btNext, btNext}));
    // Two steps down and two up end at 5, where the run began, so the history keeps nothing.
    EXPECT_EQ(form->history().stack().count(), 0) << "a run back to where it began is a step";
}

TEST_F(Counters, a_column_step_moves_the_b_header_and_keeps_hidden_texts) {
    recordCounterEvents();
    // Column 5 is b at first; after the step up it becomes x6 and keeps its 7.
    form->StringGrid1->setCell(5, 1, "7");
    QTest::mouseClick(form->UpDownS->upArrow(), Qt::LeftButton);
    EXPECT_EQ(form->PocS->text(), "6");
    EXPECT_EQ(form->StringGrid1->ColCount(), 7);
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "x6", "b"}));
    // Column 6 is the new b column, hidden again by the step down that follows.
    form->StringGrid1->setCell(6, 1, "9");
    QTest::mouseClick(form->UpDownS->downArrow(), Qt::LeftButton);
    EXPECT_EQ(form->StringGrid1->ColCount(), 6);
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "b"}));
    // The hidden header keeps the "b" it had; its equation text survives too.
    EXPECT_EQ(form->StringGrid1->cell(6, 0), "b");
    EXPECT_EQ(form->StringGrid1->cell(6, 1), "9");
    QTest::mouseClick(form->UpDownS->upArrow(), Qt::LeftButton);
    EXPECT_EQ(form->StringGrid1->cell(6, 1), "9");
    EXPECT_EQ(form->StringGrid1->cell(5, 1), "7");
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "x6", "b"}));
    EXPECT_EQ(columnEvents, std::vector<TUDBtnType>({btNext, btPrev, btNext}));
    EXPECT_TRUE(rowEvents.empty());

    // The three steps are one undo step, from 5 to 6. Its undo leaves the header row as the
    // step down did, the hidden column's header and equation texts kept; redo goes back to 6.
    ASSERT_EQ(form->history().stack().count(), 1);
    // Three column steps ending at 6 merged into the single step counted above.
    EXPECT_EQ(form->history().stack().undoText(), "Number of columns");
    form->history().undo();
    EXPECT_EQ(form->PocS->text(), "5");
    EXPECT_EQ(form->StringGrid1->ColCount(), 6);
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "b"}));
    EXPECT_EQ(form->StringGrid1->cell(6, 0), "b");
    EXPECT_EQ(form->StringGrid1->cell(6, 1), "9");
    form->history().redo();
    EXPECT_EQ(form->PocS->text(), "6");
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "x6", "b"}));
}

TEST_F(Counters, holding_an_arrow_repeats_the_step) {
    recordCounterEvents();
    QTest::mousePress(form->UpDownR->upArrow(), Qt::LeftButton);
    // The checks below say how far the held arrow got, whether or not it reached 9 in time.
    static_cast<void>(QTest::qWaitFor([this] { return form->pocR->text().toInt() >= 9; }));
    QTest::mouseRelease(form->UpDownR->upArrow(), Qt::LeftButton);
    // How far the hold got depends on timing, so the checks below are derived from reached:
    // reaching 9 means four btNext events and 10 sheet rows.
    const int reached = form->pocR->text().toInt();
    EXPECT_GE(reached, 9);
    EXPECT_EQ(form->StringGrid1->RowCount(), reached + 1);
    EXPECT_EQ(rowEvents, std::vector<TUDBtnType>(static_cast<std::size_t>(reached - 5), btNext));
    EXPECT_EQ(form->history().stack().count(), 1) << "the repeated steps are one undo step";
}

TEST_F(Counters, typing_alone_changes_neither_the_sheet_nor_the_counter) {
    recordCounterEvents();
    form->pocR->setFocus();
    form->pocR->selectAll();
    QTest::keyClicks(form->pocR, "9");
    EXPECT_EQ(form->pocR->text(), "9");
    // The typed 9 is not yet the counter's position.
    EXPECT_EQ(form->UpDownR->lastPosition(), 5);
    EXPECT_EQ(form->StringGrid1->RowCount(), 6);
    EXPECT_TRUE(rowEvents.empty());
    // Only the end of the typing counts it, here the focus moving on to the other box.
    form->PocS->setFocus();
    form->PocS->selectAll();
    QTest::keyClicks(form->PocS, "3");
    EXPECT_EQ(form->pocR->text(), "9");
    EXPECT_EQ(form->PocS->text(), "3");
    // The 9 is applied when the focus leaves pocR: 10 rows and a single btNext, even though 9 is
    // four above 5. The 3 typed into PocS is not yet applied, so ColCount stays 6.
    EXPECT_EQ(form->StringGrid1->RowCount(), 10);
    EXPECT_EQ(form->StringGrid1->ColCount(), 6);
    EXPECT_EQ(rowEvents, std::vector<TUDBtnType>{btNext});
    EXPECT_TRUE(columnEvents.empty());
}

struct SizingCase {
    const char* name;
    int rows;
    int columns;
    QString shownRows;
    QString shownColumns;
    int sheetRows;
    QStringList headers;
};

TEST_F(Counters, upravMriezku_sizes_the_sheet_from_the_clamped_counters) {
    // The counters are clamped to 2 to 20: 30 by 1 shows 20 and 2, and 0 by 0 shows 2 and 2. The
    // sheet has one row more than the count for its header, and one column per variable plus b.
    const SizingCase cases[] = {
        {"three_by_five", 3, 5, "3", "5", 4, {"x1", "x2", "x3", "x4", "x5", "b"}},
        {"thirty_by_one", 30, 1, "20", "2", 21, {"x1", "x2", "b"}},
        {"zero_by_zero", 0, 0, "2", "2", 3, {"x1", "x2", "b"}},
        {"twenty_by_twenty", 20, 20, "20", "20", 21,
         [] {
             QStringList h;
             for (int i = 1; i <= 20; ++i) {
                 h << QStringLiteral("x%1").arg(i);
             }
             return h << "b";
         }()},
    };
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // upravMriezku takes std::uint8_t, so 30 and 20 fit and are narrowed explicitly.
        form->upravMriezku(static_cast<std::uint8_t>(c.rows), static_cast<std::uint8_t>(c.columns));
        EXPECT_EQ(form->pocR->text(), c.shownRows);
        EXPECT_EQ(form->PocS->text(), c.shownColumns);
        EXPECT_EQ(form->StringGrid1->RowCount(), c.sheetRows);
        EXPECT_EQ(form->StringGrid1->ColCount(), c.headers.size());
        EXPECT_EQ(sheetRow(*form, 0), c.headers);
    }
}

TEST_F(Counters, a_resize_moves_the_current_cell_inside_and_shrinks_the_selection_to_it) {
    form->upravMriezku(10, 10);
    app::TStringGrid& grid = *form->StringGrid1;
    // Model (8, 9) is sheet row 9, column 9.
    grid.setCurrentIndex(grid.model()->index(8, 9));
    grid.selectionModel()->select(
        QItemSelection(grid.model()->index(5, 5), grid.model()->index(8, 9)),
        QItemSelectionModel::Select);
    form->upravMriezku(3, 4);
    // After the resize to 3 by 4 the model has rows 0 to 2 and columns 0 to 4, so the current cell
    // moves to the last of each, (2, 4).
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 4));
    EXPECT_EQ(grid.selectionModel()->selectedIndexes(), QModelIndexList{grid.currentIndex()});
}

TEST_F(Counters, changes_of_one_counter_merge_into_one_step_and_back_to_the_start_into_none) {
    typeIntoCell(0, 1, "7");
    pressEnter();
    // One click and two keys take 5 to 8 as one "Number of rows" step on top of the cell edit.
    QTest::mouseClick(form->UpDownR->upArrow(), Qt::LeftButton);
    form->pocR->setFocus();
    QTest::keyClick(form->pocR, Qt::Key_Up);
    QTest::keyClick(form->pocR, Qt::Key_Up);
    ASSERT_EQ(form->history().stack().count(), 2);
    EXPECT_EQ(form->history().stack().undoText(), "Number of rows");
    // Three steps down return to 5, where the run began, so its step disappears and the cell edit
    // is on top again.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(form->UpDownR->downArrow(), Qt::LeftButton);
    }
    EXPECT_EQ(form->history().stack().count(), 1);
    EXPECT_EQ(form->history().stack().undoText(), "Edit cell");
    // A typed count applied merges into the run as a step to it would.
    QTest::keyClick(form->pocR, Qt::Key_Down);
    form->pocR->selectAll();
    QTest::keyClicks(form->pocR, "9");
    QTest::keyClick(form->pocR, Qt::Key_Return);
    ASSERT_EQ(form->history().stack().count(), 2);
    EXPECT_EQ(form->StringGrid1->RowCount(), 10);
    form->history().undo();
    EXPECT_EQ(form->pocR->text(), "5");
    EXPECT_EQ(form->StringGrid1->RowCount(), 6);
    // The cell edit below the run survives the undo.
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "7");
}

struct Between {
    const char* name;
    void (*run)(app::TForm1& form);
    int steps; // in the history after the second step of the row counter
};

void PrintTo(const Between& between, std::ostream* out) {
    *out << between.name;
}

class CounterRun : public WindowTest, public ::testing::WithParamInterface<Between> {};

// The row counter steps up twice with something between: the second step is a step of its own,
// which undo takes back alone.
TEST_P(CounterRun, ends_at_a_command_or_step_between) {
    // First step 5 to 6, then the act between, then the second step 6 to 7.
    QTest::mouseClick(form->UpDownR->upArrow(), Qt::LeftButton);
    GetParam().run(*form);
    QTest::mouseClick(form->UpDownR->upArrow(), Qt::LeftButton);
    ASSERT_EQ(form->pocR->text(), "7");
    EXPECT_EQ(form->history().stack().count(), GetParam().steps);
    form->history().undo();
    // Undo takes back only the second step, leaving 6 and a sheet of 7 rows.
    EXPECT_EQ(form->pocR->text(), "6");
    EXPECT_EQ(form->StringGrid1->RowCount(), 7);
}

// The first two acts push a step of their own, giving 3 in all. A run of the other counter back to
// its start leaves nothing, and the remaining acts change nothing, so the count is 2, yet each of
// them still ends the first run.
const Between betweens[] = {
    {"a_cell_edit",
     [](app::TForm1& form) {
         form.StringGrid1->setFocus();
         form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(0, 0));
         // Typing 4 opens an editor on the first equation cell, and Return sent to that editor
         // commits the edit.
         QTest::keyClicks(form.StringGrid1, "4");
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         QApplication::processEvents();
     },
     3},
    {"a_step_of_the_other_counter",
     [](app::TForm1& form) { QTest::mouseClick(form.UpDownS->upArrow(), Qt::LeftButton); }, 3},
    {"a_run_of_the_other_counter_back_to_its_start",
     [](app::TForm1& form) {
         QTest::mouseClick(form.UpDownS->upArrow(), Qt::LeftButton);
         QTest::mouseClick(form.UpDownS->downArrow(), Qt::LeftButton);
     },
     2},
    // The sheet's cells are empty, so the Solve stops at the first one and changes nothing.
    {"a_solve_that_fails",
     [](app::TForm1& form) { QTest::mouseClick(form.Button3, Qt::LeftButton); }, 2},
    {"a_clear_that_changes_nothing",
     [](app::TForm1& form) { QTest::mouseClick(form.Button4, Qt::LeftButton); }, 2},
    {"a_refused_paste_as_a_system",
     [](app::TForm1& form) {
         // A single line of three numbers, which Ctrl+Shift+V refuses as a system.
         QGuiApplication::clipboard()->setText("1 2 3\n");
         form.StringGrid1->setFocus();
         QTest::keyClick(form.StringGrid1, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
     },
     2},
    {"an_undo_and_a_redo",
     [](app::TForm1& form) {
         // Undo and redo of the first step bring back 6, yet the second step still does not merge
         // with the first.
         form.history().undo();
         form.history().redo();
     },
     2},
};

INSTANTIATE_TEST_SUITE_P(Betweens, CounterRun, ::testing::ValuesIn(betweens), test_names::byName);

// A key pressed in the row counter's box, or a text typed over its text.
struct BoxInput {
    const char* typed; // nullptr for the key
    // keys is read only when typed is null; shown and sheetRows are the box text and RowCount
    // expected after this input.
    QKeyCombination keys;
    const char* shown;
    int sheetRows;
};

struct BoxUndo {
    const char* name;
    std::vector<BoxInput> inputs;
};

void PrintTo(const BoxUndo& undo, std::ostream* out) {
    *out << undo.name;
}

class UndoKeysInACountBox : public WindowTest, public ::testing::WithParamInterface<BoxUndo> {};

// After the Up key steps the row counter from 5 to 6 in its box: the undo keys there undo the
// box's typing while it holds a typed text not yet applied, and the window's steps otherwise.
TEST_P(UndoKeysInACountBox, are_the_boxs_own_only_for_its_typing) {
    form->pocR->setFocus();
    // Up from 5 to 6 is applied at once, giving a sheet of 7 rows.
    QTest::keyClick(form->pocR, Qt::Key_Up);
    for (const BoxInput& input : GetParam().inputs) {
        SCOPED_TRACE(input.typed != nullptr ? input.typed
                                            : QKeySequence(input.keys).toString().toStdString());
        if (input.typed != nullptr) {
            form->pocR->selectAll();
            QTest::keyClicks(form->pocR, input.typed);
        } else {
            QTest::keyClick(form->pocR, input.keys.key(), input.keys.keyboardModifiers());
        }
        EXPECT_EQ(form->pocR->text(), input.shown);
        EXPECT_EQ(form->StringGrid1->RowCount(), input.sheetRows);
        // The focus stays in the box after every input, so each undo key is handled there.
        EXPECT_EQ(QApplication::focusWidget(), form->pocR);
    }
}

const QKeyCombination undoKey = Qt::CTRL | Qt::Key_Z;
// Both this and Ctrl+Y are redo keys in the box.
const QKeyCombination redoKey = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
const QKeyCombination otherRedoKey = Qt::CTRL | Qt::Key_Y;

// In the second case the typed 9 is not applied, so the sheet keeps 7 rows; the first undo takes
// back the typing, giving 6, and the second is the window's, giving 5 and 6 rows. In the last
// case, once the window's undo has run, redo brings back the step to 6, not the typed 9.
const BoxUndo boxUndos[] = {
    {"undo_without_typed_text_undoes_the_step", {{nullptr, undoKey, "5", 6}}},
    {"undo_with_typed_text_undoes_the_typing_then_the_step",
     {{"9", {}, "9", 7}, {nullptr, undoKey, "6", 7}, {nullptr, undoKey, "5", 6}}},
    {"redo_without_typed_text_redoes_the_step",
     {{nullptr, undoKey, "5", 6},
      {nullptr, redoKey, "6", 7},
      {nullptr, undoKey, "5", 6},
      {nullptr, otherRedoKey, "6", 7}}},
    {"redo_after_undoing_the_typing_redoes_it",
     {{"9", {}, "9", 7}, {nullptr, undoKey, "6", 7}, {nullptr, otherRedoKey, "9", 7}}},
    {"redo_after_an_undo_of_the_window_is_the_windows",
     {{"9", {}, "9", 7},
      {nullptr, undoKey, "6", 7},
      {nullptr, undoKey, "5", 6},
      {nullptr, redoKey, "6", 7}}},
};

INSTANTIATE_TEST_SUITE_P(Keys, UndoKeysInACountBox, ::testing::ValuesIn(boxUndos),
                         test_names::byName);

// Once an undo in the box is the window's, the box's typing that its own undo took back is gone:
// the redo key then redoes the window's step, even one that left the box alone.
TEST_F(Counters, redo_in_a_count_box_after_the_windows_undo_is_the_windows) {
    typeIntoCell(0, 1, "7");
    pressEnter();
    form->pocR->setFocus();
    form->pocR->selectAll();
    QTest::keyClicks(form->pocR, "9");
    // The first undo takes back the typing, giving back the box's 5.
    QTest::keyClick(form->pocR, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(form->pocR->text(), "5");
    // With no typing left, this undo is the window's and takes back the cell edit.
    QTest::keyClick(form->pocR, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(form->StringGrid1->cell(0, 1), QString());
    // Redo is the window's too: the 7 comes back and the typed 9 does not.
    QTest::keyClick(form->pocR, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "7");
    EXPECT_EQ(form->pocR->text(), "5");
}

} // namespace
