/*
 * Builds and applies the undo steps for the window's contents. captureContents takes the cell
 * store, both counters with the sheet's size, and the result text. ContentChange compares two such
 * captures and keeps only the cells that differ, the size pair when the sizes differ and the
 * results pair when the texts differ. undo and redo write one side of each back through the grid,
 * restoreSize and the result box.
 */
#include "app/undo/content_change.h"

#include "app/sheet/sheet_range.h"
#include "app/vcl/grid/sheetmodel.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"

#include <QLineEdit>

namespace app {

namespace {

// counted is the typed text read as a count within the counter's bounds, or the last position when
// typedCount finds none there.
CounterState counterState(const TUpDown& counter, const QLineEdit& edit) {
    const QString typed = edit.text();
    return {counter.lastPosition(), typed,
            typedCount(typed, counter.Min(), counter.Max()).value_or(counter.lastPosition())};
}

void restoreCounter(TUpDown& counter, QLineEdit& edit, const CounterState& state) {
    counter.setPosition(state.value);
    // The text is set only when it differs, so a box already showing it is left as it is.
    if (edit.text() != state.typed) {
        edit.setText(state.typed);
    }
}

} // namespace

QList<CellDifference> cellDifferences(const CellStore& before, const CellStore& after) {
    QList<CellDifference> changed;
    // Every cell that held text before and reads otherwise after, emptied cells included, since an
    // absent cell reads as empty.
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

ContentChange::ContentChange(const ContentControls& controls, const QString& name,
                             const FormContents& before, const FormContents& after)
    : QUndoCommand(name), controls_(controls), cells_(cellDifferences(before.cells, after.cells)) {
    // SheetSize compares counters by counted and typed only, so a command that just reads a typed
    // count keeps no size change.
    if (before.size != after.size) {
        size_.emplace(before.size, after.size);
    }
    if (before.results != after.results) {
        results_.emplace(before.results, after.results);
    }
}

// size_ and results_ stay empty here, so the step puts back that one cell alone.
ContentChange::ContentChange(const ContentControls& controls, const CellDifference& edit)
    : QUndoCommand(QStringLiteral("Edit cell")), controls_(controls), cells_({edit}) {}

// WindowHistory::push discards a step for which this holds, instead of pushing it.
bool ContentChange::changesNothing() const {
    return cells_.isEmpty() && !size_ && !results_;
}

void ContentChange::undo() {
    apply(false);
}

void ContentChange::redo() {
    if (done_) {
        // Cleared on the push's redo, so each redo after an undo applies the after side.
        done_ = false;
        return;
    }
    apply(true);
}

void ContentChange::apply(bool after) {
    for (const CellDifference& cell : cells_) {
        controls_.grid.setCell(cell.column, cell.row, after ? cell.after : cell.before);
    }
    // After the cells, so that the header row always matches the size it is put back to.
    if (size_) {
        // undo passes the size from before the command, redo the size after it.
        restoreSize(controls_, after ? size_->second : size_->first);
    }
    if (results_) {
        controls_.results.setLines(after ? results_->second : results_->first);
    }
}

} // namespace app
