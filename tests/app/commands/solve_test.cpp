/*
 * Exercises the Solve command (Button3) through the window: the tests type or set a system into
 * StringGrid1, click, and check the result list in Memo1, the reduced matrix written back to the
 * sheet, and any message box the fixture records in boxes. A unique solution writes values and the
 * reduced matrix, while "No solution" and "Infinity of solutions" arrive as boxes without an icon.
 * Unreadable cells give a Stop box, leave the sheet and the list untouched and, once the box is
 * closed, become the current cell. Other tests cover counts put into pocR, fractions under either
 * decimal symbol with undo, and a very long error text.
 */
#include "app/undo/window_history.h"
#include "app/vcl/tapplication.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tmessageform.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "engine/equation_model.h"
#include "support/decimal_separator_guard.h"
#include "support/test_names.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

using Solve = WindowTest;

class SolveTyped : public WindowTest {
protected:
    void typeTheSystem() { typeSystem(exampleRows()); }
};

TEST_F(SolveTyped, writes_the_reduced_matrix_and_the_values) {
    typeTheSystem();
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->Memo1->lines(), exampleResultLines());
    // The example reduces to the identity, with 2, 3 and -1 left in the b column.
    EXPECT_EQ(sheetRow(*form, 1), QStringList({"1", "0", "0", "2"}));
    EXPECT_EQ(sheetRow(*form, 2), QStringList({"0", "1", "0", "3"}));
    EXPECT_EQ(sheetRow(*form, 3), QStringList({"0", "0", "1", "-1"}));
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "b"}));
}

TEST_F(SolveTyped, sees_a_text_still_in_an_open_editor) {
    typeTheSystem();
    typeIntoCell(3, 1, "9"); // 2x + y - z = 9 instead of 8, editor left open
    ASSERT_TRUE(form->StringGrid1->EditorMode());
    // The handler is called directly rather than through a click, so the editor is still open when
    // it runs and the solve has to read the text left in it.
    form->Button3Click(form->Button3);
    EXPECT_EQ(form->Memo1->lines(), QStringList({"Solution", "x[1]=6", "x[2]=1", "x[3]=4"}));
}

TEST_F(SolveTyped, twice_in_a_row_lists_one_set_of_values) {
    typeTheSystem();
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    // The second solve reads the already reduced matrix, and the list must still hold one heading
    // and one set of values, not two.
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_EQ(form->Memo1->lines(), exampleResultLines());
}

struct BadCell {
    const char* name;
    const char* text;
    const char* shown;
};

void PrintTo(const BadCell& cell, std::ostream* out) {
    *out << cell.name;
}

class SolveWithABadCell : public SolveTyped, public ::testing::WithParamInterface<BadCell> {};

TEST_P(SolveWithABadCell, shows_its_message_with_a_full_stop_and_changes_nothing) {
    typeTheSystem();
    form->Memo1->addLine("earlier");
    form->StringGrid1->setCell(1, 2, QString::fromUtf8(GetParam().text));
    // The whole sheet, heading row included, is kept to prove that the failed solve writes no
    // cell.
    QStringList before[4];
    for (int r = 0; r <= 3; ++r) {
        before[r] = sheetRow(*form, r);
    }
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(boxes[0].icon, app::BoxIcon::Stop);
    EXPECT_EQ(boxes[0].caption, app::Application->Title());
    EXPECT_EQ(boxes[0].owner, form.get());
    for (int r = 0; r <= 3; ++r) {
        EXPECT_EQ(sheetRow(*form, r), before[r]) << r;
    }
    // "earlier" is still there, which shows that the failed solve did not reset the list.
    EXPECT_EQ(form->Memo1->lines(), QStringList({"Solution", "earlier"}));
    // The program goes on: the next command runs as usual.
    form->StringGrid1->setCell(1, 2, "-1");
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_EQ(boxes.size(), 1U);
    EXPECT_EQ(form->Memo1->lines(), exampleResultLines());
}

// Each text is rejected either as not a valid value, quoted as typed, or as an overflow. 1E309
// exceeds a double, and 1E300/1E-300 has valid parts but a quotient of 1E600, while 1/0 counts as
// invalid rather than overflowing.
const BadCell badCells[] = {
    {"letters", "abc", "'abc' is not a valid floating point value."},
    {"empty", "", "'' is not a valid floating point value."},
    {"comma_with_a_point_separator", "1,5", "'1,5' is not a valid floating point value."},
    {"too_large_for_a_double", "1E309", "Floating point overflow."},
    {"fraction_over_zero", "1/0", "'1/0' is not a valid floating point value."},
    {"fraction_beyond_the_doubles", "1E300/1E-300", "Floating point overflow."},
};

INSTANTIATE_TEST_SUITE_P(Cells, SolveWithABadCell, ::testing::ValuesIn(badCells),
                         test_names::byName);

TEST_F(Solve, a_typed_row_count_counts_without_a_step) {
    // 12 equations in 5 variables: x_i = i, each equation written twice, the last two x1 + x2 = 3.
    for (int r = 1; r <= 12; ++r) {
        // Rows 1 to 10 name variables 0 to 4 twice over, and rows 11 and 12 give 0 and 1, which
        // the c < 2 test below widens to x1 + x2. For r = 7 the variable is 1, so column 1 holds
        // "1" and b is 2.
        const int variable = r <= 10 ? (r - 1) % 5 : r - 11;
        for (int c = 0; c < 5; ++c) {
            form->StringGrid1->setCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                                       c == variable || (r > 10 && c < 2) ? "1" : "0");
        }
        form->StringGrid1->setCell(5, static_cast<std::uint8_t>(r),
                                   QString::number(r > 10 ? 3 : variable + 1));
    }
    form->pocR->setFocus();
    form->pocR->selectAll();
    // Typing replaces the selected count without pressing an arrow, so the 12 reaches the form
    // only as edited text.
    QTest::keyClicks(form->pocR, "12");
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
    // engine::model must hold all 12 typed rows, not only the 5 that the count showed before.
    EXPECT_EQ(engine::model.numRows, 12);
    EXPECT_EQ(engine::model.numCols, 5);
    EXPECT_EQ(form->Memo1->lines(),
              QStringList({"Solution", "x[1]=1", "x[2]=2", "x[3]=3", "x[4]=4", "x[5]=5"}));
    // 13 rows are the heading row plus the 12 equations.
    EXPECT_EQ(form->StringGrid1->RowCount(), 13) << "the sheet did not follow the typed count";
    EXPECT_EQ(form->pocR->text(), "12");
    // Applying the typed count made 12 the reported value, so one step down raises an event.
    QTest::mouseClick(form->UpDownR->downArrow(), Qt::LeftButton);
    EXPECT_EQ(form->StringGrid1->RowCount(), 12);
}

// The verdict for a new system must not stand beside the values of the one solved before it.
TEST_F(SolveTyped, no_solution_after_a_unique_solve_resets_the_result_list) {
    typeTheSystem();
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    ASSERT_EQ(form->Memo1->lines(), exampleResultLines());
    // 2x + 2y + 2z = 5 beside 4x + 4y + 4z = 9: inconsistent.
    for (int c = 0; c <= 3; ++c) {
        form->StringGrid1->setCell(static_cast<std::uint8_t>(c), 2, c < 3 ? "2" : "5");
        form->StringGrid1->setCell(static_cast<std::uint8_t>(c), 3, c < 3 ? "4" : "9");
    }
    const QStringList typedRow2 = sheetRow(*form, 2);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, "No solution");
    EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    EXPECT_EQ(sheetRow(*form, 2), typedRow2);
}

TEST_F(Solve, a_singular_system_shows_its_verdict_in_the_message_box) {
    const struct {
        const char* name;
        const char* rows[3][4];
        const char* verdict;
        QStringList firstRowAfter; // a "No solution" leaves the sheet as typed
    } cases[] = {
        {"inconsistent",
         {{"1", "2", "3", "1"}, {"4", "5", "6", "2"}, {"7", "8", "9", "4"}},
         "No solution",
         {"1", "2", "3", "1"}},
        {"one_free_variable",
         {{"1", "2", "3", "1"}, {"4", "5", "6", "2"}, {"7", "8", "9", "3"}},
         "Infinity of solutions",
         {"1", "0", "-1", "-0.333333333333333"}},
    };
    // Called once before the loop; each case then overwrites every cell of rows 1 to 3, columns 0
    // to 3.
    form->upravMriezku(3, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the box count checks only this case's verdict.
        boxes.clear();
        form->Memo1->addLine("earlier");
        for (int r = 1; r <= 3; ++r) {
            for (int col = 0; col <= 3; ++col) {
                form->StringGrid1->setCell(static_cast<std::uint8_t>(col),
                                           static_cast<std::uint8_t>(r), c.rows[r - 1][col]);
            }
        }
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].text, c.verdict);
        // A verdict comes with no icon, unlike the Stop icon of the errors.
        EXPECT_EQ(boxes[0].icon, app::BoxIcon::None);
        EXPECT_EQ(boxes[0].caption, app::Application->Title());
        // With one free variable the reduced first row is written back, with -1/3 as
        // "-0.333333333333333"; "No solution" keeps the typed row.
        EXPECT_EQ(sheetRow(*form, 1), c.firstRowAfter);
        EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    }
}

// Fractions typed with real keys are solved as their exact values, in a point and a comma
// locale; the sheet shows them as typed until a Solve writes the reduced matrix back, and undo
// brings them back.
TEST_F(Solve, typed_fractions_solve_exactly_and_come_back_with_undo) {
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        const engine::testing::DecimalSeparatorGuard symbol(separator);
        // Turns a text written with points into one with the current symbol, so "1.5/4.5" becomes
        // "1,5/4,5" in the comma pass.
        const auto local = [separator](QString text) {
            return text.replace(u'.', QChar::fromLatin1(separator));
        };
        boxes.clear();
        // A third beside its multiple: one equation twice.
        typeSystem({{"1/3", "1", "1"}, {"1", "3", "3"}});
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].text, "Infinity of solutions");
        EXPECT_EQ(sheetRow(*form, 1), QStringList({"1", "3", "3"}));
        EXPECT_EQ(sheetRow(*form, 2), QStringList({"0", "0", "0"}));
        form->history().undo();
        EXPECT_EQ(sheetRow(*form, 1), QStringList({"1/3", "1", "1"}));

        // x1/3 + x2 = 1 and x1/3 = 3 x2, the second third with the decimal symbol in it.
        boxes.clear();
        // 1.5/4.5 is 1/3, so x1/3 + x2 = 1 and x1/3 - 3 x2 = 0; then x1 = 9 x2, 4 x2 = 1, x2 =
        // 0.25 and x1 = 2.25.
        const QStringList typed[] = {{"1/3", "1", "1"}, {local("1.5/4.5"), "-3", "0"}};
        typeSystem({typed[0], typed[1]});
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(form->Memo1->lines(),
                  QStringList({"Solution", local("x[1]=2.25"), local("x[2]=0.25")}));
        EXPECT_EQ(sheetRow(*form, 1), QStringList({"1", "0", local("2.25")}));
        form->history().undo();
        EXPECT_EQ(sheetRow(*form, 1), typed[0]);
        EXPECT_EQ(sheetRow(*form, 2), typed[1]);
    }
}

// Identity system of 20 equations in 20 variables, x_i = i; every cell written directly.
void writeIdentity20(app::TForm1& form) {
    // Each row r gets "1" in column r - 1 and r in column 20, the b column; row 5 has "1" in
    // column 4 and "5" in column 20.
    form.upravMriezku(20, 20);
    for (int r = 1; r <= 20; ++r) {
        for (int c = 0; c <= 20; ++c) {
            form.StringGrid1->setCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                                      c == 20 ? QString::number(r) : (c == r - 1 ? "1" : "0"));
        }
    }
}

struct PointedCell {
    int column;
    int row;
    bool focused;
    bool operator==(const PointedCell&) const = default;
};

void PrintTo(const PointedCell& cell, std::ostream* out) {
    *out << "(" << cell.column << ", " << cell.row << ")" << (cell.focused ? " focused" : "");
}

PointedCell currentCell(const app::TForm1& form) {
    const QModelIndex current = form.StringGrid1->currentIndex();
    // The view's model starts below the heading row, so model row 0 is sheet row 1, the numbering
    // that setCell uses; the test below sets model index (0, 0) and reads back row 1.
    return {current.column(), current.row() + 1, form.StringGrid1->hasFocus()};
}

// The error names only the text; once its box is closed the sheet shows where it is.
TEST_F(Solve, a_bad_cell_becomes_the_current_cell_once_its_box_is_closed) {
    writeIdentity20(*form);
    form->StringGrid1->setCell(17, 19, "abc");
    std::vector<PointedCell> whileShown;
    // The runner only records where the current cell is while the box would be shown, without
    // running the box, so the box closes at once.
    app::setBoxRunner([&](app::TMessageForm&) { whileShown.push_back(currentCell(*form)); });
    form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(0, 0));
    // Focus starts on the button, so focused being true afterwards shows that the sheet took it.
    form->Button3->setFocus();
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    ASSERT_EQ(whileShown.size(), 1U);
    EXPECT_EQ(whileShown[0], (PointedCell{0, 1, false})) << "moved before the box was closed";
    EXPECT_EQ(currentCell(*form), (PointedCell{17, 19, true}));
    const QRect shown = form->StringGrid1->visualRect(form->StringGrid1->currentIndex());
    EXPECT_TRUE(form->StringGrid1->viewport()->rect().contains(shown)) << "not scrolled into view";
}

// A count put into the box sizes the sheet before the Solve reads it, so the bad cell it reaches
// is shown and can be pointed at.
TEST_F(Solve, a_bad_cell_below_the_shown_rows_is_pointed_at_once_the_count_reaches_it) {
    // Eight equations in five variables plus b, all "1" except column 2 of row 8, which lies below
    // the rows the sheet shows until the count grows.
    for (int r = 1; r <= 8; ++r) {
        for (int c = 0; c <= 5; ++c) {
            form->StringGrid1->setCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                                       r == 8 && c == 2 ? "bad" : "1");
        }
    }
    // setText rather than arrows or keys, so the solve itself must apply the count before reading
    // the cells.
    form->pocR->setText("8");
    form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(0, 0));
    form->Button3->setFocus();
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, "'bad' is not a valid floating point value.");
    EXPECT_EQ(form->StringGrid1->RowCount(), 9);
    EXPECT_EQ(currentCell(*form), (PointedCell{2, 8, true}));
}

// With 20 values the list is longer than its box; its heading must still be the first line seen.
TEST_F(Solve, the_result_list_shows_its_beginning_after_a_long_solve) {
    writeIdentity20(*form);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    ASSERT_EQ(form->Memo1->lines().size(), 21);
    // The block at the top-left corner of the box is the first line seen, and the scroll bar at 0
    // shows the list was not left scrolled to its end.
    EXPECT_EQ(form->Memo1->cursorForPosition(QPoint(4, 4)).block().text(), "Solution");
    EXPECT_EQ(form->Memo1->verticalScrollBar()->value(), 0);
}

// The error box for a bad cell of 30,000 characters, with and without spaces, as the user sees
// it: inside the screen, its button in reach, the whole message in its text.
TEST_F(Solve, a_huge_bad_cell_gives_an_error_box_inside_the_screen_with_the_whole_text) {
    // 30,000 nines and an x make one word of 30,001 characters; 6,000 copies of "ab12 ", trimmed,
    // make 29,999 characters with spaces to wrap on.
    const QString cells[] = {QString(30000, u'9') + u'x',
                             QString("ab12 ").repeated(6000).trimmed()};
    for (const QString& cell : cells) {
        SCOPED_TRACE(cell.contains(u' ') ? "with spaces" : "one word");
        form->StringGrid1->setCell(0, 1, cell);
        QRect frame;
        QRect button;
        QString shown;
        app::setBoxRunner([&](app::TMessageForm& box) {
            // The box runs for real: the timer fires 50 ms into its modal loop, reads its frame,
            // the OK button's global rectangle and the text view, then accepts it to end exec.
            // Tying the timer to box drops it if the box goes first.
            QTimer::singleShot(50, &box, [&] {
                frame = box.frameGeometry();
                button = QRect(box.okButton()->mapToGlobal(QPoint()), box.okButton()->size());
                const auto* view = box.findChild<QTextEdit*>();
                shown = view != nullptr ? view->toPlainText() : QString();
                box.accept();
            });
            box.exec();
        });
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.width() << " by " << frame.height();
        EXPECT_TRUE(screen.contains(button));
        EXPECT_EQ(shown, "'" + cell + "' is not a valid floating point value.");
    }
}

} // namespace
