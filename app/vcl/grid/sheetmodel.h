#pragma once

// The table model behind the equation sheet's view. Sheet row 0, the header row, is the view's
// horizontal header; sheet row r >= 1 is model row r - 1. Column c is model column c.

#include "app/vcl/grid/cellstore.h"

#include <QAbstractTableModel>

#include <cstdint>

namespace app {

class SheetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    SheetModel(int columns, int rows, QObject* parent);

    int columns() const { return columns_; }
    int rows() const { return rows_; } // with the header row
    void setColumns(int columns);
    void setRows(int rows);

    QString cellText(std::uint8_t column, std::uint8_t row) const;
    const CellStore& store() const { return store_; }
    // Redraws the cell (or the header) when it is shown, and so updates an open editor.
    void setCellText(std::uint8_t column, std::uint8_t row, const QString& text);

    // Counts every change of a cell's text, of the row count and of the column count; a write of
    // the text a cell already holds, or a count it already has, changes nothing.
    std::uint64_t revision() const { return revision_; }

    // The sheet as it is now, to tell later whether it has changed. Taking one copies no text:
    // the store's copy shares its texts until the sheet changes.
    struct Mark {
        std::uint64_t revision;
        CellStore cells;
        int columns;
        int rows;
    };
    Mark mark() const { return {revision_, store_, columns_, rows_}; }
    // Whether the shown sheet (its counts and the texts of its equation rows) differs from the
    // marked one. Without a change since the mark nothing is compared; after changes, a cell
    // changed and changed back again counts as unchanged.
    bool changedSince(const Mark& mark) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    CellStore store_;
    int columns_;
    int rows_;
    std::uint64_t revision_ = 0;
};

} // namespace app
