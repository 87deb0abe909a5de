#pragma once

// The string grid: a table view over a cell store that does not depend on the grid's size, with
// one fixed header row (sheet row 0) and no fixed column.

#include <QPersistentModelIndex>
#include <QTableView>

#include <cstdint>

namespace app {

class SheetModel;

class TStringGrid : public QTableView {
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* parent);

    int ColCount() const;
    int RowCount() const; // with the header row
    // Counts below the header row plus one equation row are not reachable from the window.
    void setColCount(int count);
    void setRowCount(int count);

    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);

    QString cell(std::uint8_t column, std::uint8_t row) const;
    void setCell(std::uint8_t column, std::uint8_t row, const QString& text);

    // Whether a cell's in-place editor is open.
    bool EditorMode() const { return state() == QAbstractItemView::EditingState; }

    // Keeps what the open editor holds and closes it, as Enter would; nothing when none is open.
    // Commands that write cells call it first, so that Escape can never bring back a text they
    // replaced.
    void finishEdit();

    // The editor of the cell being edited; null when none is open.
    QWidget* openEditor() const;

    SheetModel* sheetModel() const { return model_; }

    using QTableView::edit;

Q_SIGNALS:
    // An editor closed by anything but Escape, holding another text than when it opened.
    void editFinished(int column, int row, const QString& before, const QString& after);
    // An editor opened on a cell. A filter its owner installs on it now sees the editor's keys
    // before the grid's own moves (Enter, the arrows) and the editor itself.
    void editorOpened(QWidget* editor);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool editorKey(QWidget& editor, const QKeyEvent& event);
    // Enter moves on to the next cell in reading order (x1 ... b, then x1 of the next equation),
    // Shift+Enter back to the one before; at either end of the sheet the current cell stays.
    void moveInReadingOrder(int step);
    void moveTo(const QModelIndex& cell);
    void keepCurrentCellInside(int columns, int rows);

    SheetModel* model_;
    // The cell whose editor is open, and its text when the editor opened: Escape puts it back.
    QPersistentModelIndex editedCell_;
    QString textAtOpen_;
    // An edit started by typing into the cell: the arrow keys end it and move to the next cell.
    // After F2 or a double-click they move the editor's text cursor instead.
    bool typedEdit_ = false;
};

} // namespace app
