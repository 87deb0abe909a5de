#include "app/badcell.h"

#include "app/gridsheet.h"
#include "app/vcl/tstringgrid.h"

#include <QItemSelectionModel>

namespace app {

std::string ReadTrackingSheet::cellText(engine::SheetIndex column, engine::SheetIndex row) const {
    lastRead_.emplace(column, row);
    return GridSheet(grid_).cellText(column, row);
}

void ReadTrackingSheet::setCellText(engine::SheetIndex column, engine::SheetIndex row,
                                    std::string_view text) {
    GridSheet(grid_).setCellText(column, row, text);
}

void pointAtCell(TStringGrid& grid, int column, int row) {
    if (row < 1 || row >= grid.RowCount() || column < 0 || column >= grid.ColCount()) {
        return;
    }
    const QModelIndex cell = grid.model()->index(row - 1, column);
    grid.selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    grid.scrollTo(cell);
    grid.setFocus(Qt::OtherFocusReason);
}

} // namespace app
