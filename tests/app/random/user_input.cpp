/*
 * Drives the main window as a user would, through QTest's key presses and mouse clicks and through
 * drag and drop events sent straight to a widget. Sheet places use columns from 0 and rows from 1,
 * and indexOf turns them into model indexes. Typing and pressKeys go to whatever
 * QApplication::focusWidget returns, so a caller first gives the focus with goToCell, focusSheet
 * or a count box helper. After a step that makes the window queue a call, runQueuedCalls delivers
 * it before the helper returns. Helpers that open the Steps or practice window end by activating
 * the main window and waiting for it, so that the next keys reach it.
 */
#include "user_input.h"

#include "app/practice/practice_window.h"
#include "app/steps/steps_window.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tfiledialog.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "support/dialog_answer.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>

#include <algorithm>

namespace random_commands {

namespace {

// Sheet row r is the model's row r - 1 and columns map one to one: (2, 3) becomes model row 2,
// column 2.
QModelIndex indexOf(const app::TForm1& form, int column, int row) {
    return form.StringGrid1->model()->index(row - 1, column);
}

// CountBox::rows picks pocR; any other box picks PocS.
QLineEdit& countEdit(app::TForm1& form, CountBox box) {
    return box == CountBox::rows ? *form.pocR : *form.PocS;
}

// The sheet's drops go to the grid's viewport, where an item view takes its drag and drop events;
// DropTarget::window, and any value the switch does not list, falls through to the form itself.
QWidget* dropTarget(app::TForm1& form, DropTarget target) {
    switch (target) {
    case DropTarget::countBox:
        return form.pocR;
    case DropTarget::sheet:
        return form.StringGrid1->viewport();
    case DropTarget::window:
        break;
    }
    return &form;
}

// What the window left for the event loop to call (the delegate closes an editor on Enter that
// way, and a dropped file loads that way), without the repaints a test need not wait for.
void runQueuedCalls() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// EditEnd::leaveOpen presses nothing, so the editor stays open with the typed text in it.
void endEdit(QWidget* editor, EditEnd end) {
    if (end == EditEnd::enter) {
        QTest::keyClick(editor, Qt::Key_Return);
    } else if (end == EditEnd::escape) {
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

} // namespace

// Only a visible QLineEdit under the viewport counts, so an editor that is hidden but not yet
// deleted reads as closed.
bool cellEditorOpen(const app::TForm1& form) {
    const QList<QLineEdit*> editors = form.StringGrid1->viewport()->findChildren<QLineEdit*>();
    return std::ranges::any_of(editors,
                               [](const QLineEdit* editor) { return editor->isVisible(); });
}

// Clamps the column to 0..ColCount - 1 and the row to 1..RowCount - 1. With ColCount 3 and
// RowCount 4, (7, 0) becomes (2, 1). The result is a range of that one cell.
CellRange shownCell(const app::TForm1& form, int column, int row) {
    const int c = std::clamp(column, 0, form.StringGrid1->ColCount() - 1);
    const int r = std::clamp(row, 1, form.StringGrid1->RowCount() - 1);
    return {c, r, c, r};
}

// The focus moves first so that typing in a count box ends and the sheet takes its new size before
// the position is clamped to it.
CellRange goToShownCell(app::TForm1& form, int column, int row) {
    focusSheet(form);
    const CellRange cell = shownCell(form, column, row);
    goToCell(form, cell.firstColumn, cell.firstRow);
    return cell;
}

// Clamps each corner, then orders them so that first is never past last. On a sheet of ColCount 3
// and RowCount 4, (5, 4)..(1, 2) gives (1, 2)..(2, 3).
CellRange shownRange(const app::TForm1& form, const CellRange& range) {
    const CellRange first = shownCell(form, range.firstColumn, range.firstRow);
    const CellRange last = shownCell(form, range.lastColumn, range.lastRow);
    return {std::min(first.firstColumn, last.firstColumn), std::min(first.firstRow, last.firstRow),
            std::max(first.firstColumn, last.firstColumn), std::max(first.firstRow, last.firstRow)};
}

void focusSheet(app::TForm1& form) {
    form.StringGrid1->setFocus();
}

// Takes the cell as given, with no clamping; callers that start from an arbitrary place clamp it
// with shownCell first, as goToShownCell does.
void goToCell(app::TForm1& form, int column, int row) {
    app::TStringGrid& grid = *form.StringGrid1;
    grid.setFocus();
    grid.setCurrentIndex(indexOf(form, column, row));
}

// The current cell is set before the selection, and ClearAndSelect then replaces whatever setting
// the current index selected with the rectangle between the two corners.
void selectRange(app::TForm1& form, const CellRange& range) {
    goToCell(form, range.firstColumn, range.firstRow);
    form.StringGrid1->selectionModel()->select(
        QItemSelection(indexOf(form, range.firstColumn, range.firstRow),
                       indexOf(form, range.lastColumn, range.lastRow)),
        QItemSelectionModel::ClearAndSelect);
}

// The first character goes to the grid, which opens its editor with that key, and the rest go to
// the editor that then has the focus. If the focus stayed on the grid or no editor is visible,
// nothing more is typed and the result is false. The queued calls run after the ending key so that
// an editor closed by Enter has written its text before the caller looks.
bool typeIntoCurrentCell(app::TForm1& form, const QString& text, EditEnd end) {
    app::TStringGrid& grid = *form.StringGrid1;
    if (text.isEmpty()) {
        QTest::keyClick(&grid, Qt::Key_F2);
    } else {
        QTest::keyClicks(&grid, text.left(1));
    }
    QWidget* editor = QApplication::focusWidget();
    if (editor == &grid || !cellEditorOpen(form)) {
        return false;
    }
    if (text.isEmpty()) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(editor, text.mid(1));
    }
    endEdit(editor, end);
    runQueuedCalls();
    return true;
}

// With a negative lefts, Up is pressed once and the loop presses no Left. Enter always ends the
// edit.
bool editCurrentCell(app::TForm1& form, EditStart start, int lefts, const QString& text) {
    app::TStringGrid& grid = *form.StringGrid1;
    if (start == EditStart::f2) {
        QTest::keyClick(&grid, Qt::Key_F2);
    } else {
        // A double-click reaches a widget as a click, then a press that is a double-click.
        const QPoint middle = grid.visualRect(grid.currentIndex()).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, middle);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, middle);
    }
    QWidget* editor = QApplication::focusWidget();
    if (editor == &grid || !cellEditorOpen(form)) {
        return false;
    }
    if (lefts < 0) {
        QTest::keyClick(editor, Qt::Key_Up);
    }
    for (int i = 0; i < lefts; ++i) {
        QTest::keyClick(editor, Qt::Key_Left);
    }
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

// The key goes to the widget that has the focus at the time of the call, so the previous step
// decides where it lands.
void pressKeys(QKeyCombination keys) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused, keys.key(), keys.keyboardModifiers());
}

// The queued calls run so that what Ctrl+T set off has happened before the Steps window is closed
// and the main window is brought back.
bool lookAtSteps(app::TForm1& form, bool close) {
    pressKeys(Qt::CTRL | Qt::Key_T);
    runQueuedCalls();
    if (close) {
        form.Steps->close();
    }
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// Returns false without typing if the practice window never becomes the active window. With undo,
// the operation line is cleared before Ctrl+Z is pressed on whatever has the focus.
bool practise(app::TForm1& form, const QString& line, bool undo, bool close) {
    pressKeys(Qt::CTRL | Qt::Key_R);
    app::PracticeWindow& practice = *form.Practice;
    if (!QTest::qWaitFor([&practice] { return QApplication::activeWindow() == &practice; })) {
        return false;
    }
    QTest::keyClicks(&practice.operationLine(), line);
    QTest::keyClick(&practice.operationLine(), Qt::Key_Return);
    if (undo) {
        practice.operationLine().clear();
        pressKeys(Qt::CTRL | Qt::Key_Z);
    }
    if (close) {
        practice.close();
    }
    // A window counts as active to qWaitForWindowActive a moment before the application makes
    // it so, and until then the keys typed next would still reach the operation line.
    form.activateWindow();
    return QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; });
}

void clickSolve(app::TForm1& form) {
    QTest::mouseClick(form.Button3, Qt::LeftButton);
}

void clickClear(app::TForm1& form) {
    QTest::mouseClick(form.Button4, Qt::LeftButton);
}

// The answer is set before the click because the click is what opens the dialog.
void openWithDialog(app::TForm1& form, const std::optional<QString>& path) {
    test_support::answerWith(*form.OpenDialog1, path);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
}

void openWithKeys(app::TForm1& form, const std::optional<QString>& path, QKeyCombination keys) {
    test_support::answerWith(*form.OpenDialog1, path);
    pressKeys(keys);
}

// A drag enter event is sent before the drop, both at the middle of the target and with one
// QMimeData holding a single local file URL. The data can live on the stack because sendEvent
// delivers synchronously.
void dropFile(app::TForm1& form, const QString& path, DropTarget target) {
    QWidget* on = dropTarget(form, target);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint middle = on->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &enter);
    QDropEvent dropped(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &dropped);
    // The load waits for the event loop, so that no box opens inside the drop.
    runQueuedCalls();
}

void setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// By key, the count box takes the focus first so that Up or Down reaches it; by mouse, the
// counter's own arrow widget is clicked.
void stepCounter(app::TForm1& form, CountBox box, bool up, bool byKey) {
    if (byKey) {
        QLineEdit& edit = countEdit(form, box);
        edit.setFocus();
        QTest::keyClick(&edit, up ? Qt::Key_Up : Qt::Key_Down);
        return;
    }
    const app::TUpDown& arrows = box == CountBox::rows ? *form.UpDownR : *form.UpDownS;
    QTest::mouseClick(up ? arrows.upArrow() : arrows.downArrow(), Qt::LeftButton);
}

// Ctrl+A and Backspace empty the box before the new text is typed. No key ends the typing, which
// stays open until endCountTyping or some other change of focus.
void typeCount(app::TForm1& form, CountBox box, const QString& text) {
    QLineEdit& edit = countEdit(form, box);
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
}

// A click on the sheet ends the typing by taking the focus away from the box.
void endCountTyping(app::TForm1& form, CountBox box, CountEnd end) {
    QLineEdit& edit = countEdit(form, box);
    switch (end) {
    case CountEnd::enter:
        QTest::keyClick(&edit, Qt::Key_Return);
        break;
    case CountEnd::tab:
        QTest::keyClick(&edit, Qt::Key_Tab);
        break;
    case CountEnd::clickOnTheSheet: {
        // The cell is scrolled into view first, where the user sees it to click it.
        app::TStringGrid& grid = *form.StringGrid1;
        grid.scrollTo(indexOf(form, 0, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(indexOf(form, 0, 1)).center());
        break;
    }
    }
}

} // namespace random_commands
