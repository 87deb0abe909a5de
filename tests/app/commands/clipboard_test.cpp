/*
 * Exercises copy, paste, paste as a system and delete on the window's sheet through real key
 * presses, then checks cells, counters, undo history and shown messages. The fixture selects
 * ranges in model coordinates, where sheet row r is model row r - 1, and reads and writes the
 * system clipboard. Plain paste writes a block from the current cell without resizing the sheet.
 * Ctrl+Shift+V replaces the whole system: it sizes the sheet from the block, or refuses a block
 * outside 2 to 20 with one message and no change. An open editor takes a single-text paste itself,
 * while a block ends the edit first.
 */
#include "app/undo/window_history.h"
#include "app/vcl/grid/sheetdelegate.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "engine/equation_model.h"
#include "support/example_system.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QUndoStack>
#include <QtTest/QTest>

namespace {

class Clipboard : public WindowTest {
protected:
    app::TStringGrid& grid() const { return *form->StringGrid1; }

    // Selects columns first..last of rows top..bottom (sheet rows, from 1) with the sheet focused.
    void select(int firstColumn, int top, int lastColumn, int bottom) {
        // Focus comes first so the key presses reach the sheet and not another widget.
        grid().setFocus();
        // The current index is set to the top-left corner, where a paste starts; model row top - 1
        // is sheet row top, and columns match.
        grid().setCurrentIndex(grid().model()->index(top - 1, firstColumn));
        grid().selectionModel()->select(
            QItemSelection(grid().model()->index(top - 1, firstColumn),
                           grid().model()->index(bottom - 1, lastColumn)),
            QItemSelectionModel::ClearAndSelect);
    }
    // Sends the combination to the sheet itself, so only the sheet's own shortcuts are tested.
    void press(QKeyCombination keys) {
        QTest::keyClick(&grid(), keys.key(), keys.keyboardModifiers());
    }
    static void putText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(Clipboard, copy_a_range_and_paste_it_elsewhere) {
    // An 8 by 8 sheet leaves room to paste the 3 by 4 block at column 4, row 5.
    form->upravMriezku(8, 8);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            grid().setCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                           QStringLiteral("%1.%2").arg(r).arg(c));
        }
    }
    grid().setCell(1, 2, QString()); // an empty cell travels as an empty text
    select(0, 1, 3, 3);
    press(Qt::CTRL | Qt::Key_C);
    // Rows end in line feeds with no final break; the emptied cell 1,2 shows as two tabs side by
    // side.
    EXPECT_EQ(clipboardText(), "1.0\t1.1\t1.2\t1.3\n2.0\t\t2.2\t2.3\n3.0\t3.1\t3.2\t3.3");
    // Besides the text, copy places an HTML table declared as UTF-8.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasHtml());
    EXPECT_TRUE(data->html().contains("charset=utf-8"));
    EXPECT_TRUE(data->html().contains("<table><tr><td>1.0</td>"));

    select(4, 5, 4, 5);
    press(Qt::CTRL | Qt::Key_V);
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        // Pasted row r + 4 from column 4 on must equal the first four cells of source row r.
        EXPECT_EQ(sheetRow(*form, r + 4).mid(4, 4), sheetRow(*form, r).mid(0, 4));
    }
    EXPECT_EQ(form->pocR->text(), "8");
    EXPECT_TRUE(boxes.empty());
}

// A spreadsheet writes an empty cell of a one-column range as an empty line, and reads it so.
TEST_F(Clipboard, a_column_with_an_empty_cell_and_a_space_copies_and_pastes_back_whole) {
    fillEveryCell(*form);
    grid().setCell(0, 1, "1");
    grid().setCell(0, 2, QString());
    grid().setCell(0, 3, "c d");
    grid().setCell(0, 4, " 2;5 ");
    select(0, 1, 0, 4);
    press(Qt::CTRL | Qt::Key_C);
    // Cells with a space or a semicolon are quoted, with the spaces inside the quotes kept, while
    // the empty cell gives an empty line.
    EXPECT_EQ(clipboardText(), "1\n\n\"c d\"\n\" 2;5 \"");
    // Pasting at row 2 moves the block down one row, so target row r + 1 matches source row r, and
    // row 1 keeps its filler c2r1.
    select(2, 2, 2, 2);
    press(Qt::CTRL | Qt::Key_V);
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid().cell(2, static_cast<std::uint8_t>(r + 1)),
                  grid().cell(0, static_cast<std::uint8_t>(r)));
    }
    EXPECT_EQ(grid().cell(2, 1), "c2r1");
}

TEST_F(Clipboard, an_empty_line_inside_a_block_empties_its_row) {
    fillEveryCell(*form);
    // The inner empty line is a row that empties cell 1,2, while the trailing line breaks add no
    // row.
    putText("1\n\n2\n\n");
    select(1, 1, 1, 1);
    press(Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(grid().cell(1, 1), "1");
    EXPECT_EQ(grid().cell(1, 2), QString());
    EXPECT_EQ(grid().cell(1, 3), "2");
    EXPECT_EQ(grid().cell(1, 4), "c1r4") << "an empty line at the end adds no row";
}

TEST_F(Clipboard, copy_without_a_range_copies_the_current_cell) {
    grid().setCell(2, 3, "7.5");
    grid().setFocus();
    // Model index (2, 2) is column 2 of sheet row 3, the cell set above; with no selection, copy
    // takes just that cell.
    grid().setCurrentIndex(grid().model()->index(2, 2));
    grid().selectionModel()->clearSelection();
    press(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(clipboardText(), "7.5");
}

TEST_F(Clipboard, paste_never_resizes_and_clips_at_the_sheets_edge) {
    putText("1 2 3\n4 5 6\n7 8 9\n");
    const WindowContents before = contentsOf(*form);
    // On the 5 by 5 sheet only columns 4 to 5 of rows 4 to 5 lie from here to the edge, so 1 2 and
    // 4 5 land and the rest is dropped.
    select(4, 4, 4, 4); // two columns and two rows from the 5 x 5 sheet's edge
    press(Qt::CTRL | Qt::Key_V);
    // Neither the counters nor the grid size grow.
    EXPECT_EQ(form->pocR->text(), "5");
    EXPECT_EQ(form->PocS->text(), "5");
    EXPECT_EQ(grid().RowCount(), 6);
    EXPECT_EQ(grid().ColCount(), 6);
    EXPECT_EQ(sheetRow(*form, 4), QStringList({"", "", "", "", "1", "2"}));
    EXPECT_EQ(sheetRow(*form, 5), QStringList({"", "", "", "", "4", "5"}));
    EXPECT_EQ(grid().cell(6, 4), QString()) << "written beyond the shown sheet";
    EXPECT_EQ(grid().cell(4, 6), QString()) << "written beyond the shown sheet";
    // One step, which undo takes back whole.
    EXPECT_EQ(form->history().stack().count(), 1);
    form->history().undo();
    EXPECT_EQ(contentsOf(*form), before);
}

TEST_F(Clipboard, a_single_text_fills_the_selected_range) {
    // The single text loses its outer spaces and is repeated into every cell of the 3 by 3 range,
    // columns 1 to 3 of rows 2 to 4.
    putText(" 0 \n");
    select(1, 2, 3, 4);
    press(Qt::CTRL | Qt::Key_V);
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        const bool inside = r >= 2 && r <= 4;
        EXPECT_EQ(sheetRow(*form, r), QStringList({"", inside ? "0" : "", inside ? "0" : "",
                                                   inside ? "0" : "", "", ""}));
    }
}

TEST_F(Clipboard, inside_an_open_editor_paste_is_the_editors_own) {
    // A block is on the clipboard when the editor opens, but a single text replaces it before the
    // key press.
    putText("1\t2\n3\t4");
    typeIntoCell(0, 1, "5");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QGuiApplication::clipboard()->setText("25");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // The editor inserts 25 after the typed 5; the neighbouring cell stays empty, so the sheet's
    // block paste did not run.
    EXPECT_EQ(grid().cell(0, 1), "525");
    EXPECT_EQ(grid().cell(1, 1), QString());
}

TEST_F(Clipboard, paste_as_system_sizes_the_sheet_like_an_open) {
    fillEveryCell(*form);
    form->Memo1->addLine("x[1]=41");
    // Three equations separated by semicolons, with CRLF endings: three coefficients and a
    // right-hand side per row.
    putText("2;1;-1;8\r\n-3;-1;2;-11\r\n-2;1;2;-3\r\n");
    // The selection does not decide the target: the pasted system starts at row 1, as the later
    // row checks show.
    select(3, 4, 3, 4);
    const WindowContents before = contentsOf(*form);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    // One step: undo gives back the counters, the size, every cell and the result list.
    const WindowContents pasted = contentsOf(*form);
    form->history().undo();
    EXPECT_EQ(contentsOf(*form), before);
    form->history().redo();
    EXPECT_EQ(contentsOf(*form), pasted);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->pocR->text(), "3");
    EXPECT_EQ(form->PocS->text(), "3");
    EXPECT_EQ(grid().RowCount(), 4);
    EXPECT_EQ(grid().ColCount(), 4);
    // Row 0 gets headers matching the new size, the last column being b.
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "b"}));
    EXPECT_EQ(sheetRow(*form, 1), exampleRow(1));
    EXPECT_EQ(sheetRow(*form, 3), exampleRow(3));
    EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    // Solving the pasted system gives the example's result lines.
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_EQ(form->Memo1->lines(), exampleResultLines());
}

TEST_F(Clipboard, a_block_outside_2_to_20_is_refused_and_changes_nothing) {
    // Counts in the messages take the last column as the right-hand side: 25 lines of three cells
    // are 25 equations in 2 variables. The tab line of the 6000-tab block counts as a row without
    // adding variables, giving 6001 rows in 0 variables, and an inner empty line makes 21 rows.
    const struct {
        const char* name;
        QString text;
        const char* shown;
    } cases[] = {
        {"twenty_five_rows", QString("1\t2\t3\n").repeated(25),
         "The pasted block holds 25 equations in 2 variables; a system has 2 to 20 of each."},
        {"one_column", "1\n2\n3\n",
         "The pasted block holds 3 equations in 0 variables; a system has 2 to 20 of each."},
        {"one_row", "1 2 3\n",
         "The pasted block holds 1 equation in 2 variables; a system has 2 to 20 of each."},
        {"the_18_kb_block", QString("\t").repeated(6000) + "\n" + QString("1\n").repeated(6000),
         "The pasted block holds 6001 equations in 0 variables; a system has 2 to 20 of each."},
        {"an_empty_line_inside_is_a_row",
         QString("1\t2\t3\n").repeated(10) + "\n" + QString("1\t2\t3\n").repeated(10) + "\n\n",
         "The pasted block holds 21 equations in 2 variables; a system has 2 to 20 of each."},
    };
    // Every cell and a result line are filled, so any change made by a refused paste would show in
    // the contents.
    fillEveryCell(*form);
    form->Memo1->addLine("x[1]=41");
    const WindowContents before = contentsOf(*form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared each round, so exactly one must appear per refusal.
        boxes.clear();
        putText(c.text);
        select(0, 1, 0, 1);
        press(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].text, c.shown);
        EXPECT_EQ(contentsOf(*form), before);
    }
    // No refused paste left an undo step.
    EXPECT_EQ(form->history().stack().count(), 0);
}

TEST_F(Clipboard, delete_and_backspace_empty_the_selection) {
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(key);
        fillEveryCell(*form);
        const WindowContents before = contentsOf(*form);
        // Columns 1 to 2 of rows 2 to 4, which the row checks then expect empty, while columns 0
        // and 3 to 5 keep their fillers.
        select(1, 2, 2, 4);
        press(key);
        // Deleting empties the cells without opening an editor.
        EXPECT_FALSE(grid().EditorMode());
        EXPECT_EQ(sheetRow(*form, 1), before.cells.mid(21, 6));
        for (int r = 2; r <= 4; ++r) {
            EXPECT_EQ(
                sheetRow(*form, r),
                QStringList({QStringLiteral("c0r%1").arg(r), "", "", QStringLiteral("c3r%1").arg(r),
                             QStringLiteral("c4r%1").arg(r), QStringLiteral("c5r%1").arg(r)}));
        }
        form->history().undo();
        EXPECT_EQ(contentsOf(*form), before);
    }
}

TEST_F(Clipboard, a_cell_whose_text_does_not_fit_shows_it_as_a_tooltip) {
    grid().setCell(0, 1, "3.14159265358979");
    grid().setCell(1, 1, "12");
    QStyleOptionViewItem option;
    option.font = grid().font();
    // toolTipFor gets the drawn rectangle and font of the cell: the long number does not fit and
    // comes back whole, while 12 fits and gives an empty text.
    option.rect = grid().visualRect(grid().model()->index(0, 0));
    EXPECT_EQ(app::SheetDelegate::toolTipFor(option, grid().model()->index(0, 0)),
              "3.14159265358979");
    option.rect = grid().visualRect(grid().model()->index(0, 1));
    EXPECT_EQ(app::SheetDelegate::toolTipFor(option, grid().model()->index(0, 1)), QString());
}

// A selection copied from a spreadsheet carries empty cells at its edges and, under a decimal
// comma, may still hold numbers written with a point.
TEST_F(Clipboard, paste_as_system_drops_trailing_empties_and_reads_point_decimals) {
    // A decimal comma holds while the guard lives, here for the whole test.
    const engine::testing::DecimalSeparatorGuard comma(',');
    // The example with its first equation halved, so its solution is the example's.
    putText("1.0\t0.5\t-0.5\t4\t\t\n-3\t-1\t2\t-11\t\t\n-2\t1\t2\t-3\t\t\n\t\t\t\t\t\n");
    select(0, 1, 0, 1);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    // On failure the shown message is printed.
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_EQ(form->pocR->text(), "3");
    EXPECT_EQ(form->PocS->text(), "3");
    // Point decimals are read and written back with the comma: 1.0 becomes 1 and 0.5 becomes 0,5.
    EXPECT_EQ(sheetRow(*form, 1), QStringList({"1", "0,5", "-0,5", "4"}));
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->Memo1->lines(), exampleResultLines());
}

// A fraction is no number of a saved file, so a pasted system keeps it as its text, and copy
// carries it as text too. The fractions of the last Solve's model belonged to the sheet replaced.
TEST_F(Clipboard, fractions_copy_and_paste_as_a_system_as_their_texts) {
    typeSystem({{"1/3", "1", "1"}, {"1", "3", "4"}});
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, "No solution");
    ASSERT_FALSE(engine::model.typedFractions.empty())
        << "a contradiction keeps the sheet as typed";
    boxes.clear();
    select(0, 1, 2, 1);
    press(Qt::CTRL | Qt::Key_C);
    // Copy carries the fraction as typed.
    EXPECT_EQ(clipboardText(), "1/3\t1\t1");
    // A minus in the denominator and spaces round the slash are accepted and kept as typed.
    putText("-2/5\t3/-4\t1\n1 / 7\t1\t2\n");
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_EQ(sheetRow(*form, 1), QStringList({"-2/5", "3/-4", "1"}));
    EXPECT_EQ(sheetRow(*form, 2), QStringList({"1 / 7", "1", "2"}));
    EXPECT_TRUE(engine::model.typedFractions.empty());
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    // -2/5 x1 - 3/4 x2 = 1 and x1/7 + x2 = 2: x1 = -350/41, x2 = 132/41.
    EXPECT_EQ(form->Memo1->lines(),
              QStringList({"Solution", "x[1]=-8.53658536585366", "x[2]=3.21951219512195"}));
}

TEST_F(Clipboard, paste_keeps_empty_cells_which_empty_their_targets) {
    fillEveryCell(*form);
    // The empty cells of the block empty their targets instead of being skipped; columns past the
    // block keep their fillers.
    putText("1\t\t3\n\t5\t\n");
    select(0, 1, 0, 1);
    press(Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(sheetRow(*form, 1), QStringList({"1", "", "3", "c3r1", "c4r1", "c5r1"}));
    EXPECT_EQ(sheetRow(*form, 2), QStringList({"", "5", "", "c3r2", "c4r2", "c5r2"}));
}

TEST_F(Clipboard, a_comma_separated_line_with_quotes_and_minus_signs_pastes_into_cells) {
    // The U+2212 minus signs become hyphens, the quotes are dropped and the spaces round the cells
    // are trimmed.
    putText(QString::fromUtf8("\"1\", \u22122 , \"3\",\u22124\r\n"));
    select(0, 1, 0, 1);
    press(Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(sheetRow(*form, 1), QStringList({"1", "-2", "3", "-4", "", ""}));
}

// A key combination pressed inside an open editor, the block on the clipboard, and the expected
// sheet row 2 and row counter.
struct EditorPaste {
    const char* name;
    QKeyCombination keys;
    QString block;
    QStringList row2; // sheet row 2 after the paste
    QString rowCounter;
};

void PrintTo(const EditorPaste& paste, std::ostream* out) {
    *out << paste.name;
}

class BlockIntoAnEditor : public Clipboard, public ::testing::WithParamInterface<EditorPaste> {};

// The edit ends as a finished edit, a step of its own, and the block goes in from its cell.
TEST_P(BlockIntoAnEditor, ends_the_edit_and_pastes_as_the_sheets_key) {
    const EditorPaste& paste = GetParam();
    // Opens an editor on column 1 of row 2 holding 7.
    typeIntoCell(1, 2, "7");
    putText(paste.block);
    // The key goes to the focused editor, not to the sheet.
    QTest::keyClick(QApplication::focusWidget(), paste.keys.key(), paste.keys.keyboardModifiers());
    EXPECT_FALSE(grid().EditorMode());
    EXPECT_EQ(QApplication::focusWidget(), &grid());
    EXPECT_EQ(sheetRow(*form, 2), paste.row2);
    EXPECT_EQ(form->pocR->text(), paste.rowCounter);
    // Two history steps: the committed edit, then the paste.
    EXPECT_EQ(form->history().stack().count(), 2);
    form->history().undo();
    EXPECT_EQ(grid().cell(1, 2), "7");
}

// Ctrl+V writes the block from the edited cell's column, so row 2 gets 1 and 2 in columns 1 to 2
// and the counter stays 5. Ctrl+Shift+V replaces the system with the example, which has three
// equations.
INSTANTIATE_TEST_SUITE_P(
    Keys, BlockIntoAnEditor,
    ::testing::Values(EditorPaste{"ctrl_v", Qt::CTRL | Qt::Key_V, "1\t2\n3\t4",
                                  QStringList({"", "1", "2", "", "", ""}), "5"},
                      EditorPaste{"ctrl_shift_v", Qt::CTRL | Qt::SHIFT | Qt::Key_V,
                                  QString::fromUtf8(test_support::exampleEquations).trimmed(),
                                  exampleRow(2), "3"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
