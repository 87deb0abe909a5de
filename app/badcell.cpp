/*
 * Makes one cell the grid's only selection, scrolls to it and focuses the grid; out-of-range cells
 * change nothing.
 */
#include "app/badcell.h"

#include "app/vcl/tstringgrid.h"

#include <QItemSelectionModel>

namespace app {

void pointAtCell(TStringGrid& grid, int column, int row) {
    if (row < 1 || row >= grid.RowCount() || column < 0 || column >= grid.ColCount()) {
        return;
    }
    // Sheet row 1 is model row 0, so row 3 selects model row 2.
    const QModelIndex cell = grid.model()->index(row - 1, column);
    grid.selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    grid.scrollTo(cell);
    grid.setFocus(Qt::OtherFocusReason);
}

} // namespace app
