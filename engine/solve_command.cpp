#include "engine/solve_command.h"

#include "engine/gauss_jordan.h"
#include "engine/number_text.h"

#include <algorithm>
#include <string>

namespace engine {

void presentResults(const EquationModel& target, CellSheet& sheet, ResultList& results,
                    MessageBox& messages) {
    // The list is reset before any verdict, so no value line of an earlier system can stand
    // beside this one.
    resetResultList(results);
    if (target.noSolution) {
        // The sheet keeps what the user typed, so the system can be corrected.
        messages.showMessage("No solution");
        return;
    }
    const int rows = target.numRows;
    const int cols = target.numCols;
    for (int r = 1; r <= rows; ++r) {
        const poleR& row = target.matrix[r - 1];
        for (int c = 0; c <= cols; ++c) {
            sheet.setCellText(static_cast<SheetIndex>(c), static_cast<SheetIndex>(r),
                              formatNumber(row[c]));
        }
    }
    const auto variables = target.pivotRow.begin() + cols;
    if (std::find(target.pivotRow.begin(), variables, -1) != variables) {
        messages.showMessage("Infinity of solutions");
        return;
    }
    for (int j = 0; j < cols; ++j) {
        // No entry is -1 here, so each names a row. The value listed is the right-hand side just
        // written back into the sheet, so the list and the sheet always agree; the elimination
        // stores the same value as solution[j].
        const double value = target.matrix[static_cast<std::uint8_t>(target.pivotRow[j])][cols];
        results.append("x[" + formatInteger(j + 1) + "]=" + formatNumber(value));
    }
}

void solveSystem(EquationModel& target, std::uint8_t rows, std::uint8_t cols, CellSheet& sheet,
                 ResultList& results, MessageBox& messages) {
    buildModel(target, rows, cols, sheet);
    target.noSolution = false;
    eliminate(target);
    presentResults(target, sheet, results, messages);
}

} // namespace engine
