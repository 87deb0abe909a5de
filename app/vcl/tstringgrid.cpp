#include "app/vcl/tstringgrid.h"

#include "app/vcl/grid/sheetdelegate.h"
#include "app/vcl/grid/sheetheader.h"
#include "app/vcl/grid/sheetmodel.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace app {

namespace {

// The component library's widths and heights leave out the 1-pixel grid line that follows each
// cell; a Qt section includes it.
constexpr int gridLineWidth = 1;

} // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(new SheetModel(5, 5, this)) {
    setHorizontalHeader(new SheetHeader(this));
    setModel(model_);
    setItemDelegate(new SheetDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setCornerButtonEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts on purpose only: by typing, F2 or a double-click. A click, on the current
    // cell too, only selects, so the range keys and Ctrl+Z keep working on the sheet.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDefaultColWidth(64);
    setDefaultRowHeight(24);
}

int TStringGrid::ColCount() const {
    return model_->columns();
}

int TStringGrid::RowCount() const {
    return model_->rows();
}

void TStringGrid::setColCount(int count) {
    keepCurrentCellInside(count, model_->rows());
    model_->setColumns(count);
}

void TStringGrid::setRowCount(int count) {
    keepCurrentCellInside(model_->columns(), count);
    model_->setRows(count);
}

void TStringGrid::setDefaultColWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width + gridLineWidth);
}

void TStringGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height + gridLineWidth);
    horizontalHeader()->setFixedHeight(height + gridLineWidth);
}

QString TStringGrid::cell(std::uint8_t column, std::uint8_t row) const {
    return model_->cellText(column, row);
}

void TStringGrid::setCell(std::uint8_t column, std::uint8_t row, const QString& text) {
    model_->setCellText(column, row, text);
}

QWidget* TStringGrid::openEditor() const {
    return editedCell_.isValid() ? indexWidget(editedCell_) : nullptr;
}

void TStringGrid::finishEdit() {
    if (!editedCell_.isValid()) {
        return;
    }
    if (QWidget* editor = indexWidget(editedCell_)) {
        // The editor loses the focus as it closes; its delegate would answer that with a close
        // of its own, queued, to reach whatever editor is open by then.
        editor->removeEventFilter(itemDelegateForIndex(editedCell_));
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // The key that opens an editor is typed into it, and so stored, before edit returns.
    const bool wasEditing = EditorMode();
    const QString before = index.data(Qt::EditRole).toString();
    const bool started = QTableView::edit(index, trigger, event);
    if (started && !wasEditing && EditorMode()) {
        editedCell_ = index;
        textAtOpen_ = before;
        typedEdit_ = trigger == AnyKeyPressed;
        if (QWidget* editor = indexWidget(index)) {
            // Installed after the delegate's filter, so it sees the editor's keys first.
            editor->installEventFilter(this);
            // F2 and a double-click edit the text there, from its end; typing replaces it.
            auto* line = qobject_cast<QLineEdit*>(editor);
            if (!typedEdit_ && line != nullptr) {
                line->end(false);
            }
            Q_EMIT editorOpened(editor);
        }
    }
    return started;
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        moveInReadingOrder(modifiers == Qt::NoModifier ? 1 : -1);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && editedCell_.isValid()) {
        QWidget* editor = indexWidget(editedCell_);
        if (editor != nullptr && watched == editor &&
            editorKey(*editor, *static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

bool TStringGrid::editorKey(QWidget& editor, const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        finishEdit();
        moveInReadingOrder(modifiers == Qt::NoModifier ? 1 : -1);
        return true;
    }
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!arrow || modifiers != Qt::NoModifier) {
        return false;
    }
    if (typedEdit_) {
        finishEdit();
        const CursorAction action = key == Qt::Key_Left    ? MoveLeft
                                    : key == Qt::Key_Right ? MoveRight
                                    : key == Qt::Key_Up    ? MoveUp
                                                           : MoveDown;
        moveTo(moveCursor(action, Qt::NoModifier));
        return true;
    }
    // A line has no line above or below: Up and Down go to its start and its end, where the
    // view would otherwise take them to move to another cell.
    auto* line = qobject_cast<QLineEdit*>(&editor);
    if (line != nullptr && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        key == Qt::Key_Up ? line->home(false) : line->end(false);
        return true;
    }
    return false;
}

void TStringGrid::moveInReadingOrder(int step) {
    const QModelIndex current = currentIndex();
    const int columns = model_->columnCount();
    const int last = model_->rowCount() * columns - 1;
    const int place = current.isValid() ? current.row() * columns + current.column() : 0;
    const int next = std::clamp(place + step, 0, last);
    moveTo(model_->index(next / columns, next % columns));
}

void TStringGrid::moveTo(const QModelIndex& cell) {
    if (cell.isValid()) {
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    }
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor != indexWidget(editedCell_)) {
        // A close queued for an editor already closed: the open one, if any, is not its cell's.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    const QPersistentModelIndex cell = std::exchange(editedCell_, QPersistentModelIndex());
    if (cell.isValid()) {
        const QString typed = cell.data(Qt::EditRole).toString();
        if (hint == QAbstractItemDelegate::RevertModelCache) {
            // Escape: every keystroke already reached the store, so the old text goes back there.
            model_->setData(cell, textAtOpen_, Qt::EditRole);
        } else if (typed != textAtOpen_) {
            Q_EMIT editFinished(cell.column(), cell.row() + 1, textAtOpen_, typed);
        }
    }
    // Tab in the editor leaves the grid for the next control instead of moving to the next cell.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void TStringGrid::keepCurrentCellInside(int columns, int rows) {
    // After a resize the current cell moves to the last column or row if it fell outside, and a
    // selected range shrinks to the current cell. Done before the model drops the cells, so Qt
    // does not pick a current cell of its own.
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return;
    }
    const int column = std::min(current.column(), columns - 1);
    const int row = std::min(current.row(), rows - 2);
    selectionModel()->setCurrentIndex(model_->index(row, column),
                                      QItemSelectionModel::ClearAndSelect);
}

} // namespace app
