#include "engine/equation_model.h"

#include "engine/number_text.h"

namespace engine {

EquationModel model;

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
    // Row by row, right-hand side last, so a failure names the first bad cell in reading order
    // and leaves every entry before it already refilled.
    for (int r = 1; r <= rows; ++r) {
        poleR& row = target.matrix[r - 1];
        for (int c = 0; c <= cols; ++c) {
            row[c] = parseNumberText(
                sheet.cellText(static_cast<SheetIndex>(c), static_cast<SheetIndex>(r)));
        }
    }
}

} // namespace engine
