/*
 * Captures and restores the window's contents: the cell store, both counters with their typed
 * text, the sheet size and the result text.
 */
#include "app/formcontents.h"

#include "app/headerrow.h"
#include "app/vcl/sheetmodel.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"

#include <QLineEdit>

namespace app {

namespace {

CounterState counterState(const TUpDown& counter, const QLineEdit& edit) {
    const QString typed = edit.text();
    // counted falls back to the last position when typedCount finds no count within Min..Max; with
    // position 3 and unreadable text, counted is 3.
    return {counter.lastPosition(), typed,
            typedCount(typed, counter.Min(), counter.Max()).value_or(counter.lastPosition())};
}

void restoreCounter(TUpDown& counter, QLineEdit& edit, const CounterState& state) {
    // The position comes back from value, the last set value, not from counted.
    counter.setPosition(state.value);
    // The box's text is rewritten only when it differs from the saved text.
    if (edit.text() != state.typed) {
        edit.setText(state.typed);
    }
}

} // namespace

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
    // Both counts include the header row.
    controls.grid.setRowCount(size.sheetRows);
    controls.grid.setColCount(size.sheetColumns);
    // The header row is written last, after the column count, so that its labels fit the restored
    // size.
    writeHeaderRow(controls.grid);
}

} // namespace app
