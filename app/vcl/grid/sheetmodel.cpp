/*
 * Presents the cell store as a table model. Sheet row 0 goes out through headerData, and rows from
 * 1 go out as model rows shifted down by one. Writes from the view and from the program both pass
 * through setCellText. revision_ grows with each real change of a text or a count, so a Mark
 * holding the revision, store and counts can settle "unchanged" without comparing texts when
 * nothing happened.
 */
#include "app/vcl/grid/sheetmodel.h"

namespace app {

SheetModel::SheetModel(int columns, int rows, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), rows_(rows) {}

void SheetModel::setColumns(int columns) {
    if (columns != columns_) {
        ++revision_;
    }
    if (columns > columns_) {
        // Model columns equal sheet columns: going from 3 to 5 inserts columns 3 to 4.
        beginInsertColumns({}, columns_, columns - 1);
        columns_ = columns;
        endInsertColumns();
    } else if (columns < columns_) {
        beginRemoveColumns({}, columns, columns_ - 1);
        columns_ = columns;
        endRemoveColumns();
    }
}

void SheetModel::setRows(int rows) {
    if (rows != rows_) {
        ++revision_;
    }
    // Model rows are the equation rows only; the header row is always there.
    if (rows > rows_) {
        // rows_ includes the header, so there are rows_ - 1 model rows. Going from 3 to 5 rows
        // inserts model rows 2 to 3.
        beginInsertRows({}, rows_ - 1, rows - 2);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        // Going from 5 to 3 rows removes model rows 2 to 3.
        beginRemoveRows({}, rows - 1, rows_ - 2);
        rows_ = rows;
        endRemoveRows();
    }
}

QString SheetModel::cellText(std::uint8_t column, std::uint8_t row) const {
    return store_.text(column, row);
}

bool SheetModel::changedSince(const Mark& mark) const {
    if (mark.revision == revision_) {
        return false;
    }
    // A different count is a change, whatever the texts.
    if (mark.columns != columns_ || mark.rows != rows_) {
        return true;
    }
    // Row 0 is skipped, and so is any text outside the shown rows and columns.
    for (int row = 1; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const auto c = static_cast<std::uint8_t>(column);
            const auto r = static_cast<std::uint8_t>(row);
            if (mark.cells.text(c, r) != store_.text(c, r)) {
                return true;
            }
        }
    }
    return false;
}

void SheetModel::setCellText(std::uint8_t column, std::uint8_t row, const QString& text) {
    // The same text again leaves the store (and any mark sharing it) alone, but is still
    // announced, as an editor showing the cell may hold another text.
    if (store_.text(column, row) != text) {
        ++revision_;
        store_.setText(column, row, text);
    }
    // A text outside the shown sheet is still stored, but no view shows it, so nothing is
    // announced.
    if (column >= columns_ || row >= rows_) {
        return;
    }
    if (row == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    } else {
        // Sheet row r is model row r - 1.
        const QModelIndex cell = index(row - 1, column);
        Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
    }
}

int SheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_ - 1;
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return store_.text(static_cast<std::uint8_t>(index.column()),
                       static_cast<std::uint8_t>(index.row() + 1));
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columns_) {
        return {};
    }
    return store_.text(static_cast<std::uint8_t>(section), 0);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole writes, and it returns true even when the text was already there.
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    setCellText(static_cast<std::uint8_t>(index.column()),
                static_cast<std::uint8_t>(index.row() + 1), value.toString());
    return true;
}

} // namespace app
