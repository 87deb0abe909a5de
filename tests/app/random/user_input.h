#pragma once

// What a user's hands do to the window, as real key presses, clicks and drops, plus the two
// hooks a test needs where the user would answer the desktop: the file dialog's answer and the
// clipboard's text. A place on the sheet that lies outside the size shown is taken to the
// nearest shown cell, so any command can run after any other.

#include <QString>

#include <optional>

class QKeyCombination;

namespace app {
class TForm1;
}

namespace random_commands {

struct CellRange {
    int firstColumn = 0;
    int firstRow = 1;
    int lastColumn = 0;
    int lastRow = 1;
};

enum class EditEnd { enter, escape, leaveOpen };
enum class CountBox { rows, columns };
enum class CountEnd { enter, tab, clickOnTheSheet };
enum class EditStart { f2, doubleClick };
enum class DropTarget { window, countBox, sheet };

// The shown cell nearest to (column, row), rows from 1.
CellRange shownCell(const app::TForm1& form, int column, int row);
CellRange shownRange(const app::TForm1& form, const CellRange& range);

// Gives the sheet the focus, as the user's click on it does before choosing a cell there: it
// ends the typing in a count box, which may resize the sheet.
void focusSheet(app::TForm1& form);
// Makes the sheet the focus and (column, row) its current cell, as a click on it does; an open
// editor closes on the way, as it does when the user clicks elsewhere.
void goToCell(app::TForm1& form, int column, int row);
// Focuses the sheet and goes to the shown cell nearest to (column, row), which it returns.
CellRange goToShownCell(app::TForm1& form, int column, int row);
// Selects the range with the sheet focused, its top-left cell current.
void selectRange(app::TForm1& form, const CellRange& range);

// Whether a cell's editor is open. The view's own editing state cannot tell: it ends whenever
// rows or columns are removed, while the editor stays open.
bool cellEditorOpen(const app::TForm1& form);

// Types into the current cell with the sheet focused: the first key opens its editor. An empty
// text empties the editor (F2, select all, Backspace). Gives whether an editor opened.
bool typeIntoCurrentCell(app::TForm1& form, const QString& text, EditEnd end);

// Opens the current cell's editor on its text with F2 or a double-click, then presses Left
// lefts times (or, for a negative lefts, Up, which goes to the text's start), types text and
// presses Enter. Gives whether an editor opened.
bool editCurrentCell(app::TForm1& form, EditStart start, int lefts, const QString& text);

// A key combination pressed on whatever has the focus.
void pressKeys(QKeyCombination keys);

// Ctrl+T: the Steps window opens in front; the user closes it or leaves it open, then clicks
// back on the main window. Gives whether the main window is active again.
bool lookAtSteps(app::TForm1& form, bool close);
// Presses Ctrl+R, types line into the practice window's operation line with Enter, presses
// Ctrl+Z there when undo is true, closes the practice window when close is true, then clicks
// back on the main window; whether it became active again.
bool practise(app::TForm1& form, const QString& line, bool undo, bool close);

void clickSolve(app::TForm1& form);
void clickClear(app::TForm1& form);
// Answers the open-file dialog with path (nothing cancels it), then clicks "Open saved system".
void openWithDialog(app::TForm1& form, const std::optional<QString>& path);
// Answers the open-file dialog with path, then presses keys, which open it (Ctrl+O).
void openWithKeys(app::TForm1& form, const std::optional<QString>& path, QKeyCombination keys);
// Drags the file from a file manager and drops it, then lets the window's queued load run.
void dropFile(app::TForm1& form, const QString& path, DropTarget target);

void setClipboardText(const QString& text);

// One step of a counter by its arrow or by the Up or Down key in its box.
void stepCounter(app::TForm1& form, CountBox box, bool up, bool byKey);
// Replaces the counter box's text by typing, as a user selects it all and types over it.
void typeCount(app::TForm1& form, CountBox box, const QString& text);
// Ends the typing in the counter's box: Enter or Tab in it, or a click on the sheet's first
// shown cell.
void endCountTyping(app::TForm1& form, CountBox box, CountEnd end);

} // namespace random_commands
