/*
 * Drives the sheet as a user would, through key presses, typed characters, clicks and
 * double-clicks, and checks where the current cell ends, whether an editor is still open and with
 * what text, and what the cells hold. The SheetKeys cases come from the keyRoutes table. The
 * SheetClicks cases show that a second click on the current cell leaves keys to the sheet's
 * selection, paste and undo commands, and that closing one editor does not later close the next.
 */
#include "app/undo/window_history.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "support/test_names.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QUndoStack>
#include <QtTest/QTest>

#include <optional>
#include <vector>

namespace {

// Converts sheet coordinates to a model index (row - 1) and returns the cell's centre in viewport
// coordinates, where the mouse events are sent.
QPoint cellCentre(const app::TStringGrid& grid, int column, int row) {
    return grid.visualRect(grid.model()->index(row - 1, column)).center();
}

// One thing the user does: a key (with its modifiers), a run of typed characters, or a click or
// double-click on a cell (sheet coordinates, rows from 1).
struct Input {
    // Tells send which of the other fields it reads: keys for key, typed for text, column and row
    // for the two clicks.
    enum Kind { key, text, click, doubleClick } kind;
    QKeyCombination keys{};
    const char* typed = "";
    int column = 0;
    int row = 0;
};

Input press(QKeyCombination keys) {
    return {Input::key, keys};
}
Input type(const char* text) {
    return {Input::text, {}, text};
}
Input click(int column, int row) {
    return {Input::click, {}, "", column, row};
}
Input doubleClick(int column, int row) {
    return {Input::doubleClick, {}, "", column, row};
}

// Sends each input where a user's would go: keys to whatever has the focus, clicks to the cell.
void send(app::TStringGrid& grid, const Input& input) {
    switch (input.kind) {
    case Input::key:
        // Looking up the focus widget at each press means that once a key opens an editor, the
        // following keys reach that editor instead of the grid.
        QTest::keyClick(QApplication::focusWidget(), input.keys.key(),
                        input.keys.keyboardModifiers());
        break;
    case Input::text:
        for (const char* c = input.typed; *c != '\0'; ++c) {
            QTest::keyClick(QApplication::focusWidget(), *c);
        }
        break;
    case Input::click:
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          cellCentre(grid, input.column, input.row));
        break;
    case Input::doubleClick:
        // A double-click reaches a widget as a click, then a press that is a double-click.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          cellCentre(grid, input.column, input.row));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                           cellCentre(grid, input.column, input.row));
        break;
    }
}

struct CellText {
    int column;
    int row;
    const char* text;
};

struct KeyRoute {
    const char* name;
    std::vector<Input> inputs;
    // Where the sheet's current cell is at the end (sheet coordinates), and whether its editor
    // is still open, holding which text.
    int column;
    int row;
    std::optional<QString> editor;
    std::vector<CellText> cells;
};

void PrintTo(const KeyRoute& route, std::ostream* out) {
    *out << route.name;
}

// Every route starts on a 3 by 3 sheet whose cell (x2, equation 2) holds "12", with the sheet
// focused and its first cell current.
class SheetKeys : public WindowTest, public ::testing::WithParamInterface<KeyRoute> {};

TEST_P(SheetKeys, move_edit_and_select_like_a_spreadsheet) {
    const KeyRoute& route = GetParam();
    app::TStringGrid& grid = *form->StringGrid1;
    form->upravMriezku(3, 3);
    grid.setCell(1, 2, "12");
    grid.setFocus();
    // Model index (0, 0) is sheet cell (0, 1), the first equation's first cell.
    grid.setCurrentIndex(grid.model()->index(0, 0));
    for (const Input& input : route.inputs) {
        send(grid, input);
    }
    const QModelIndex current = grid.currentIndex();
    EXPECT_EQ(current.column(), route.column);
    EXPECT_EQ(current.row() + 1, route.row);
    // The editor's state and the route must agree both ways: an editor left open when none is
    // expected fails here too.
    EXPECT_EQ(grid.EditorMode(), route.editor.has_value());
    if (route.editor) {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), *route.editor);
    } else {
        // Without an editor the focus must be back on the grid, so a next key would reach the
        // sheet's own handling.
        EXPECT_EQ(QApplication::focusWidget(), &grid);
    }
    for (const CellText& cell : route.cells) {
        EXPECT_EQ(
            grid.cell(static_cast<std::uint8_t>(cell.column), static_cast<std::uint8_t>(cell.row)),
            cell.text)
            << cell.column << "," << cell.row;
    }
}

const QKeyCombination enter(Qt::Key_Return);
const QKeyCombination shiftEnter(Qt::SHIFT | Qt::Key_Return);

// Worked route: from (0, 1) on the 4-column sheet each Enter moves right and after column 3 wraps
// to column 0 of the next row, so five Enters end on (1, 2). After F2, Left Left puts the caret
// before "12", 3 gives "312", Down moves the caret to the end for "3129", and Up moves it to the
// start for "03129".
const KeyRoute keyRoutes[] = {
    {"enter_after_each_cell_types_an_equation_then_the_next",
     {type("2"), press(enter), type("1"), press(enter), type("-1"), press(enter), type("8"),
      press(enter), type("-3"), press(enter)},
     1,
     2,
     std::nullopt,
     {{0, 1, "2"}, {1, 1, "1"}, {2, 1, "-1"}, {3, 1, "8"}, {0, 2, "-3"}, {1, 2, "12"}}},
    {"enter_without_an_editor_moves_the_same_way",
     {press(enter), press(enter), press(enter), press(enter), press(Qt::Key_Enter)},
     1,
     2,
     std::nullopt,
     {{1, 2, "12"}}},
    {"enter_at_the_last_cell_ends_the_edit_and_stays",
     {click(3, 3), type("7"), press(enter), press(enter)},
     3,
     3,
     std::nullopt,
     {{3, 3, "7"}}},
    {"shift_enter_goes_back_in_reading_order",
     {click(0, 2), press(shiftEnter), type("5"), press(shiftEnter)},
     2,
     1,
     std::nullopt,
     {{3, 1, "5"}}},
    {"shift_enter_at_the_first_cell_stays", {press(shiftEnter)}, 0, 1, std::nullopt, {}},
    {"arrows_end_an_edit_started_by_typing_and_move",
     {click(1, 2), type("4"), press(Qt::Key_Right), type("5"), press(Qt::Key_Down), type("6"),
      press(Qt::Key_Left), type("7"), press(Qt::Key_Up)},
     1,
     2,
     std::nullopt,
     {{1, 2, "4"}, {2, 2, "5"}, {2, 3, "6"}, {1, 3, "7"}}},
    {"arrows_move_the_text_cursor_after_f2",
     {click(1, 2), press(Qt::Key_F2), press(Qt::Key_Left), press(Qt::Key_Left), type("3"),
      press(Qt::Key_Down), type("9"), press(Qt::Key_Up), type("0"), press(Qt::Key_Right)},
     1,
     2,
     "03129",
     {{1, 2, "03129"}}},
    {"arrows_move_the_text_cursor_after_a_double_click",
     {doubleClick(1, 2), press(Qt::Key_Right), press(Qt::Key_Left), type("5"), press(Qt::Key_Up),
      press(Qt::Key_Right), type("0")},
     1,
     2,
     "1052",
     {{1, 2, "1052"}}},
    {"enter_ends_an_f2_edit_and_moves_on",
     {click(1, 2), press(Qt::Key_F2), type("3"), press(enter)},
     2,
     2,
     std::nullopt,
     {{1, 2, "123"}}},
    {"a_click_on_the_current_cell_only_selects",
     {click(1, 2), click(1, 2), press(Qt::Key_Right)},
     2,
     2,
     std::nullopt,
     {{1, 2, "12"}}},
    {"typing_after_a_second_click_replaces_the_text",
     {click(1, 2), click(1, 2), type("8"), press(Qt::Key_Left)},
     0,
     2,
     std::nullopt,
     {{1, 2, "8"}}},
};

INSTANTIATE_TEST_SUITE_P(Routes, SheetKeys, ::testing::ValuesIn(keyRoutes), test_names::byName);

using SheetClicks = WindowTest;

// The second click leaves no editor, so Shift+Right and Shift+Down grow the selection from (1, 2)
// to the 2 by 2 block ending at (2, 3): four indexes.
TEST_F(SheetClicks, shift_arrows_after_a_second_click_select_cells) {
    app::TStringGrid& grid = *form->StringGrid1;
    grid.setFocus();
    send(grid, click(1, 2));
    send(grid, click(1, 2));
    send(grid, press(Qt::SHIFT | Qt::Key_Right));
    send(grid, press(Qt::SHIFT | Qt::Key_Down));
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 4);
}

// A second click on the current cell only selects it, as the first did, so the keys after it
// reach the sheet's commands, not a one-cell editor.
TEST_F(SheetClicks, ctrl_v_after_a_second_click_pastes_the_block) {
    app::TStringGrid& grid = *form->StringGrid1;
    // Two tab-separated rows; pasted at (1, 2) they fill columns 1 and 2 of sheet rows 2 and 3,
    // and column 0 stays empty.
    QGuiApplication::clipboard()->setText("1\t2\n3\t4\n");
    grid.setFocus();
    send(grid, click(1, 2));
    send(grid, click(1, 2));
    send(grid, press(Qt::CTRL | Qt::Key_V));
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(sheetRow(*form, 2), QStringList({"", "1", "2", "", "", ""}));
    EXPECT_EQ(sheetRow(*form, 3), QStringList({"", "3", "4", "", "", ""}));
}

TEST_F(SheetClicks, ctrl_z_after_a_second_click_undoes_the_last_command) {
    app::TStringGrid& grid = *form->StringGrid1;
    typeIntoCell(1, 2, "6");
    // Return ends the edit of "6", which must be the history's only step.
    send(grid, press(Qt::Key_Return));
    ASSERT_EQ(form->history().stack().count(), 1);
    send(grid, click(1, 2));
    send(grid, click(1, 2));
    // Undo must reach the history: index 0 means the one step was undone, and the cell is empty
    // again.
    send(grid, press(Qt::CTRL | Qt::Key_Z));
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.cell(1, 2), QString());
    EXPECT_EQ(form->history().stack().index(), 0);
}

} // namespace

namespace {

// An editor loses the focus as Enter or a command closes it; nothing queued for it may later
// close another cell's editor.
TEST_F(SheetClicks, a_closed_editor_leaves_the_next_one_open) {
    // Each way of closing the first editor, with the number of history steps it adds.
    const struct {
        const char* name;
        void (*close)(app::TForm1& form);
        int steps; // the edit, and the command's own
    } closings[] = {
        {"enter",
         [](app::TForm1&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, 1},
        {"a_command", [](app::TForm1& form) { form.Button4Click(form.Button4); }, 2},
    };
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.name);
        app::TStringGrid& grid = *form->StringGrid1;
        // Both closings run on the same form, so the count is taken afresh each time.
        const int steps = form->history().stack().count();
        grid.setFocus();
        // Model row 3, column 0 is sheet cell (0, 4).
        grid.setCurrentIndex(grid.model()->index(3, 0));
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), "12");
        closing.close(*form);
        typeIntoCell(2, 1, "7");
        // Queued slot calls run here; a close left queued for the first editor would shut the
        // second one now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        EXPECT_TRUE(grid.EditorMode());
        EXPECT_NE(QApplication::focusWidget(), &grid);
        EXPECT_EQ(form->history().stack().count(), steps + closing.steps);
        // Escape closes the second editor, so the next closing starts from the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

} // namespace
