/*
 * Checks how a count typed into the rows or columns box takes effect: only when its editing ends,
 * as an undoable step of its own before any command it triggers, and only if the text is a usable
 * count. The fixture's recordCounterEvents hook logs each counter step, so tests see whether a
 * typed count reached the form as a step up (btNext) or down (btPrev). Parameterized suites repeat
 * one check over the ways editing can end, over unusable texts and over mouse wheel turns on the
 * box and its arrow.
 */
#include "app/undo/window_history.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "engine/equation_model.h"
#include "support/test_names.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <vector>

namespace {

using app::btNext;
using app::btPrev;
using app::TUDBtnType;

// Replaces what a counter's box holds by text, with real keystrokes, and leaves the focus there.
void typeCount(QLineEdit& box, const QString& text) {
    box.setFocus();
    box.selectAll();
    // Backspace on the full selection empties the box, so the typed text replaces the old count
    // instead of joining it.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}

// name labels the case, end performs the action that ends the editing, and solves says whether
// that action also runs Solve.
struct EndOfTyping {
    const char* name;
    void (*end)(app::TForm1& form);
    bool solves;
};

// Google Test prints a parameter with this overload, so a failure shows the case name instead of
// raw bytes.
void PrintTo(const EndOfTyping& end, std::ostream* out) {
    *out << end.name;
}

// Three equations shown, a fourth below them whose first cell is no number: a Solve that reads
// four equations stops there, and the sheet points at that cell only if it shows row 4.
class TypedRowCount : public WindowTest, public ::testing::WithParamInterface<EndOfTyping> {};

TEST_P(TypedRowCount, takes_effect_when_its_editing_ends_as_a_step_to_it) {
    form->upravMriezku(3, 3);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 0; c <= 3; ++c) {
            // Row 4 lies outside the three-equation sheet yet still takes a text, which the sheet
            // shows once it grows to four equations.
            form->StringGrid1->setCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                                       r == 4 && c == 0 ? "bad" : "1");
        }
    }
    recordCounterEvents();
    typeCount(*form->pocR, "4");
    // Typing 4 over the count 3 must leave the sheet at 4 rows until the end action runs.
    ASSERT_EQ(form->StringGrid1->RowCount(), 4) << "typing alone resized the sheet";
    GetParam().end(*form);
    // The new count arrives as a single step up, and the column headers are untouched.
    EXPECT_EQ(rowEvents, std::vector<TUDBtnType>{btNext});
    EXPECT_EQ(form->pocR->text(), "4");
    EXPECT_EQ(form->StringGrid1->RowCount(), 5);
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "b"}));
    // A step of its own, which a Solve that then fails leaves standing.
    ASSERT_EQ(form->history().stack().count(), 1);
    EXPECT_EQ(form->history().stack().undoText(), "Number of rows");
    // Ends that solve read four equations, so the build stops at bad with a message and points at
    // model row 3, which is sheet row 4, column 0.
    if (GetParam().solves) {
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].text, "'bad' is not a valid floating point value.");
        const QModelIndex pointed = form->StringGrid1->currentIndex();
        EXPECT_EQ(pointed.row() + 1, 4) << "the sheet did not show row 4 when the build read it";
        EXPECT_EQ(pointed.column(), 0);
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    // Undo takes back only the count step, giving 3 equations and 4 sheet rows.
    form->history().undo();
    EXPECT_EQ(form->pocR->text(), "3");
    EXPECT_EQ(form->StringGrid1->RowCount(), 4);
}

// Enter, keypad Enter, Tab and a click on a cell only apply the count. Ctrl+Return, F9 and a click
// on Solve also solve, while Ctrl+T does not.
const EndOfTyping endsOfTyping[] = {
    {"enter", [](app::TForm1& form) { QTest::keyClick(form.pocR, Qt::Key_Return); }, false},
    {"keypad_enter",
     [](app::TForm1& form) { QTest::keyClick(form.pocR, Qt::Key_Enter, Qt::KeypadModifier); },
     false},
    {"tab", [](app::TForm1& form) { QTest::keyClick(form.pocR, Qt::Key_Tab); }, false},
    {"click_on_a_cell",
     [](app::TForm1& form) {
         // Model row 0 is the first equation row, shown under the header.
         const QModelIndex cell = form.StringGrid1->model()->index(0, 1);
         QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, {},
                           form.StringGrid1->visualRect(cell).center());
     },
     false},
    {"click_on_solve", [](app::TForm1& form) { QTest::mouseClick(form.Button3, Qt::LeftButton); },
     true},
    {"ctrl_return_in_the_box",
     [](app::TForm1& form) { QTest::keyClick(form.pocR, Qt::Key_Return, Qt::ControlModifier); },
     true},
    {"f9_in_the_box", [](app::TForm1& form) { QTest::keyClick(form.pocR, Qt::Key_F9); }, true},
    {"ctrl_t_in_the_box",
     [](app::TForm1& form) { QTest::keyClick(form.pocR, Qt::Key_T, Qt::ControlModifier); }, false},
};

INSTANTIATE_TEST_SUITE_P(Ends, TypedRowCount, ::testing::ValuesIn(endsOfTyping),
                         test_names::byName);

using TypedCounts = WindowTest;

TEST_F(TypedCounts, a_typed_column_count_rewrites_the_headers_when_applied) {
    recordCounterEvents();
    form->StringGrid1->setCell(3, 1, "kept");
    // Typing 3 over 5 columns shrinks the sheet by two, yet the log shows one btPrev: a typed jump
    // is a single step whatever its size.
    typeCount(*form->PocS, "3");
    QTest::keyClick(form->PocS, Qt::Key_Return);
    EXPECT_EQ(columnEvents, std::vector<TUDBtnType>{btPrev});
    EXPECT_EQ(form->StringGrid1->ColCount(), 4);
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "b"}));
    // The cell at column 3, row 1 keeps its text, which now sits in the b column.
    EXPECT_EQ(form->StringGrid1->cell(3, 1), "kept");
    EXPECT_TRUE(rowEvents.empty());
}

// Every command but Solve applies a pending count first too, as a step before its own.
TEST_F(TypedCounts, clear_applies_a_count_typed_into_the_focused_box_first) {
    recordCounterEvents();
    form->StringGrid1->setCell(0, 1, "4");
    typeCount(*form->pocR, "7");
    // Button4Click is called directly while the typed 7 is still pending in the focused box.
    form->Button4Click(form->Button4);
    EXPECT_EQ(rowEvents, std::vector<TUDBtnType>{btNext});
    // 7 equations give 8 sheet rows, and the clear empties the cell.
    EXPECT_EQ(form->StringGrid1->RowCount(), 8);
    EXPECT_EQ(form->StringGrid1->cell(0, 1), QString());
    // Two steps, the count first and then the clear.
    ASSERT_EQ(form->history().stack().count(), 2);
    // Undo walks back in reverse: first the clear returns the cell's text, then the second undo
    // returns the count 5 and 6 sheet rows.
    form->history().undo();
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "4");
    EXPECT_EQ(form->StringGrid1->RowCount(), 8) << "undoing the clear took the count back";
    EXPECT_EQ(form->pocR->text(), "7");
    form->history().undo();
    EXPECT_EQ(form->StringGrid1->RowCount(), 6);
    EXPECT_EQ(form->pocR->text(), "5");
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "4");
}

// The typed count is a step of its own before the Solve's: undo takes back the Solve first.
TEST_F(TypedCounts, a_count_typed_before_a_solve_is_a_step_before_the_solves) {
    const std::vector<QStringList> rows = exampleRows();
    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c <= 3; ++c) {
            form->StringGrid1->setCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                                       rows[static_cast<std::size_t>(r - 1)][c]);
        }
    }
    // The sheet is grown to 5 equations after filling three, so typing 3 shrinks it back and the
    // Solve reads only the example rows.
    form->upravMriezku(5, 3);
    typeCount(*form->pocR, "3");
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    // boxes[0] is only read when the assertion fails, which is when boxes holds a message.
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    ASSERT_EQ(form->Memo1->lines(), exampleResultLines());
    ASSERT_EQ(form->history().stack().count(), 2);
    // text(0) is the oldest step on the stack.
    EXPECT_EQ(form->history().stack().text(0), "Number of rows");
    EXPECT_EQ(form->history().stack().text(1), "Solve the system");
    // Undoing the Solve brings back the title-only result list while the typed count 3 stays.
    form->history().undo();
    EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    EXPECT_EQ(sheetRow(*form, 1), rows[0]);
    EXPECT_EQ(form->pocR->text(), "3");
    EXPECT_EQ(form->StringGrid1->RowCount(), 4);
    form->history().undo();
    EXPECT_EQ(form->pocR->text(), "5");
    EXPECT_EQ(form->StringGrid1->RowCount(), 6);
    EXPECT_EQ(sheetRow(*form, 1), rows[0]);
}

// typed is put into the rows box, shown is the text expected there after Tab, and sheetRows is the
// sheet's expected row count.
struct BadCount {
    const char* name;
    const char* typed;
    const char* shown;
    int sheetRows;
};

void PrintTo(const BadCount& count, std::ostream* out) {
    *out << count.name;
}

class TypedCountText : public WindowTest, public ::testing::WithParamInterface<BadCount> {};

// The box never keeps a count the program does not use.
TEST_P(TypedCountText, is_replaced_by_the_counters_value_when_it_is_no_count) {
    recordCounterEvents();
    typeCount(*form->pocR, GetParam().typed);
    QTest::keyClick(form->pocR, Qt::Key_Tab);
    EXPECT_EQ(form->pocR->text(), GetParam().shown);
    EXPECT_EQ(form->StringGrid1->RowCount(), GetParam().sheetRows);
    // A count left at 5 keeps 6 sheet rows and sends no event; an accepted count sends exactly
    // one.
    EXPECT_EQ(rowEvents.size(), GetParam().sheetRows == 6 ? 0U : 1U);
}

// Letters, 25, 1, an empty box, a sign and a fraction all fall back to the current 5. Blanks
// around 7 and a leading zero are read as 7, which gives 8 sheet rows.
const BadCount badCounts[] = {
    {"letters", "abc", "5", 6},
    {"above_20", "25", "5", 6},
    {"below_2", "1", "5", 6},
    {"empty", "", "5", 6},
    {"signed", "+7", "5", 6},
    {"fraction", "7.5", "5", 6},
    {"blanks_around_a_count", " 7 ", "7", 8},
    {"leading_zero", "07", "7", 8},
};

INSTANTIATE_TEST_SUITE_P(Texts, TypedCountText, ::testing::ValuesIn(badCounts), test_names::byName);

void turnWheel(QWidget& over, int angle) {
    // The event is delivered at the widget's centre, mapped to global coordinates for its second
    // position.
    const QPointF inside(over.width() / 2.0, over.height() / 2.0);
    // The angle is in eighths of a degree, as Qt counts them, so 120 is one standard notch; only
    // the vertical part is set.
    QWheelEvent wheel(inside, over.mapToGlobal(inside), {}, {0, angle}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the wheel synchronously, so its effect is visible as soon as it returns.
    QApplication::sendEvent(&over, &wheel);
}

struct WheelTurn {
    const char* name;
    const char* typed; // into the box first; empty for none
    std::vector<int> angles;
    const char* shown;
    std::vector<TUDBtnType> events;
};

void PrintTo(const WheelTurn& turn, std::ostream* out) {
    *out << turn.name;
}

class WheelOverACounter : public WindowTest, public ::testing::WithParamInterface<WheelTurn> {};

TEST_P(WheelOverACounter, steps_it_a_notch_at_a_time) {
    const WheelTurn& turn = GetParam();
    recordCounterEvents();
    // Each turn runs twice, over the rows box and over the counter's up arrow, with the sheet
    // reset to 5 by 5 before each.
    for (QWidget* over :
         {static_cast<QWidget*>(form->pocR), static_cast<QWidget*>(form->UpDownR->upArrow())}) {
        SCOPED_TRACE(over->metaObject()->className());
        form->upravMriezku(5, 5);
        if (*turn.typed != '\0') {
            typeCount(*form->pocR, turn.typed);
        }
        // Events from the reset and the typing are dropped, so only those the wheel causes are
        // compared.
        rowEvents.clear();
        for (const int angle : turn.angles) {
            turnWheel(*over, angle);
        }
        EXPECT_EQ(form->pocR->text(), turn.shown);
        EXPECT_EQ(form->StringGrid1->RowCount(), form->pocR->text().toInt() + 1);
        EXPECT_EQ(rowEvents, turn.events);
        // Its notches are one undo step, which gives back the count the wheel started from.
        ASSERT_EQ(form->history().stack().count(), turn.events.empty() ? 0 : 1);
        form->history().undo();
        EXPECT_EQ(form->pocR->text(), turn.events.empty() ? turn.shown : "5");
        EXPECT_EQ(form->StringGrid1->RowCount(), form->pocR->text().toInt() + 1);
    }
}

// Angles add up: three 40s make one 120 notch and step once, a lone 60 steps nothing. A typed 12
// is the start, so one notch reaches 13 from 5 in one btNext. A typed 20 shows as one btNext and
// further notches stay at 20.
const WheelTurn wheelTurns[] = {
    {"one_notch_up", "", {120}, "6", {btNext}},
    {"two_notches_down", "", {-120, -120}, "3", {btPrev, btPrev}},
    {"a_touchpad_notch_in_parts", "", {40, 40, 40}, "6", {btNext}},
    {"less_than_a_notch_steps_nothing", "", {60}, "5", {}},
    {"a_typed_count_counts_first", "12", {120}, "13", {btNext}},
    {"typed_20_then_up_stays_at_20", "20", {120, 120}, "20", {btNext}},
};

INSTANTIATE_TEST_SUITE_P(Turns, WheelOverACounter, ::testing::ValuesIn(wheelTurns),
                         test_names::byName);

} // namespace
