#include "app/vcl/tstringgrid.h"

#include "app/vcl/grid/sheetdelegate.h"
#include "app/vcl/grid/sheetheader.h"
#include "app/vcl/grid/sheetmodel.h"

#include <QKeyEvent>
#include <QMouseEvent>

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
    // A click on the current cell opens its editor too (mouseReleaseEvent), at once: Qt's own
    // SelectedClicked waits for a double-click interval and drops the keys typed meanwhile.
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

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex hit = indexAt(event->position().toPoint());
    const bool onCurrentCell = event->button() == Qt::LeftButton &&
                               event->modifiers() == Qt::NoModifier && hit.isValid() &&
                               hit == currentIndex() && !EditorMode();
    pressedCurrentCell_ = onCurrentCell ? hit : QModelIndex();
    QTableView::mousePressEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QModelIndex hit = indexAt(event->position().toPoint());
    const QModelIndex pressed = std::exchange(pressedCurrentCell_, QPersistentModelIndex());
    if (pressed.isValid() && hit == pressed && hit == currentIndex() && !EditorMode()) {
        edit(hit);
    }
}

void TStringGrid::finishEdit() {
    if (!editedCell_.isValid()) {
        return;
    }
    if (QWidget* editor = indexWidget(editedCell_)) {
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
    }
    return started;
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    // An open editor has the focus and gets these keys itself, so it keeps its own paste.
    const QKeyCombination keys = event->keyCombination();
    if (keys == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_V)) {
        Q_EMIT pasteSystemRequested();
    } else if (event->matches(QKeySequence::Copy)) {
        Q_EMIT copyRequested();
    } else if (event->matches(QKeySequence::Paste)) {
        Q_EMIT pasteRequested();
    } else if (keys == QKeyCombination(Qt::Key_Delete) ||
               keys == QKeyCombination(Qt::Key_Backspace)) {
        Q_EMIT emptyRequested();
    } else {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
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
