#include "engine/equation_model.h"

#include "engine/cell_value.h"

#include <utility>

namespace engine {

EquationModel model;

namespace {

// Most systems hold no fraction, so the table is made at the first one.
void keepTypedFraction(EquationModel& target, int row, int column, Rational exact) {
    if (target.typedFractions.empty()) {
        target.typedFractions.assign(
            target.numRows, std::vector<std::optional<Rational>>(std::size_t{target.numCols} + 1));
    }
    target.typedFractions[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
        std::move(exact);
}

} // namespace

void buildModel(EquationModel& target, std::uint8_t rows, std::uint8_t cols,
                const CellSheet& sheet) {
    target.numRows = rows;
    target.numCols = cols;
    // Both are per variable: pivotRow[j] and solution[j] belong to x[j+1].
    target.pivotRow.resize(cols);
    target.solution.resize(cols);
    target.matrix.resize(rows);
    for (poleR& row : target.matrix) {
        row.resize(std::size_t{cols} + 1);
    }
    target.typedFractions.clear();
    // Row by row, right-hand side last, so a failure names the first bad cell in reading order
    // and leaves every entry before it already refilled.
    for (int r = 1; r <= rows; ++r) {
        poleR& row = target.matrix[r - 1];
        for (int c = 0; c <= cols; ++c) {
            CellValue cell = readCellValue(
                sheet.cellText(static_cast<SheetIndex>(c), static_cast<SheetIndex>(r)));
            row[c] = cell.value;
            if (cell.exact) {
                keepTypedFraction(target, r - 1, c, std::move(*cell.exact));
            }
        }
    }
}

} // namespace engine
