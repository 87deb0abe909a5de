#include "app/formcontents.h"

#include "app/sheet/sheet_range.h"
#include "app/vcl/grid/sheetmodel.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"

#include <QLineEdit>

namespace app {

namespace {

CounterState counterState(const TUpDown& counter, const QLineEdit& edit) {
    return {counter.lastPosition(), edit.text()};
}

void restoreCounter(TUpDown& counter, QLineEdit& edit, const CounterState& state) {
    counter.setPosition(state.value);
    if (edit.text() != state.typed) {
        edit.setText(state.typed);
    }
}

} // namespace

QList<CellDifference> cellDifferences(const CellStore& before, const CellStore& after) {
    QList<CellDifference> changed;
    before.forEachText([&](std::uint8_t column, std::uint8_t row, const QString& was) {
        const QString now = after.text(column, row);
        if (now != was) {
            changed.append({column, row, was, now});
        }
    });
    // A cell that holds no text reads as empty, so these are the cells that were empty before.
    after.forEachText([&](std::uint8_t column, std::uint8_t row, const QString& now) {
        if (before.text(column, row).isEmpty()) {
            changed.append({column, row, QString(), now});
        }
    });
    return changed;
}

FormContents captureContents(const ContentControls& controls) {
    return {controls.grid.sheetModel()->store(),
            {counterState(controls.rowCounter, controls.rowEdit),
             counterState(controls.columnCounter, controls.columnEdit), controls.grid.RowCount(),
             controls.grid.ColCount()},
            controls.results.toPlainText()};
}

void restoreSize(const ContentControls& controls, const SheetSize& size) {
    restoreCounter(controls.rowCounter, controls.rowEdit, size.rows);
    restoreCounter(controls.columnCounter, controls.columnEdit, size.columns);
    controls.grid.setRowCount(size.sheetRows);
    controls.grid.setColCount(size.sheetColumns);
    writeHeaderRow(controls.grid);
}

} // namespace app
