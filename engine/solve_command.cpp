#include "engine/solve_command.h"

#include "engine/gauss_jordan.h"
#include "engine/number_text.h"

#include <algorithm>
#include <string>

namespace engine {

void presentResults(EquationModel& target, CellSheet& sheet, ResultList& results,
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
        // No entry is -1 here, so each names a row.
        target.solution[j] = target.matrix[static_cast<std::uint8_t>(target.pivotRow[j])][cols];
        results.append("x[" + formatInteger(j + 1) + "]=" + formatNumber(target.solution[j]));
    }
}

void solveSystem(EquationModel& target, SolveSteps& steps) {
    steps.build();
    steps.built(target);
    target.noSolution = false;
    eliminate(target);
    steps.present();
}

void solveSystem(EquationModel& target, std::uint8_t rows, std::uint8_t cols, CellSheet& sheet,
                 ResultList& results, MessageBox& messages, EquationModel* built) {
    class PortSteps : public SolveSteps {
    public:
        PortSteps(EquationModel& target, std::uint8_t rows, std::uint8_t cols, CellSheet& sheet,
                  ResultList& results, MessageBox& messages, EquationModel* built)
            : target_(target), rows_(rows), cols_(cols), sheet_(sheet), results_(results),
              messages_(messages), built_(built) {}
        void build() override { buildModel(target_, rows_, cols_, sheet_); }
        void built(const EquationModel& system) override {
            if (built_ != nullptr) {
                *built_ = system;
            }
        }
        void present() override { presentResults(target_, sheet_, results_, messages_); }

    private:
        EquationModel& target_;
        std::uint8_t rows_;
        std::uint8_t cols_;
        CellSheet& sheet_;
        ResultList& results_;
        MessageBox& messages_;
        EquationModel* built_;
    };
    PortSteps steps(target, rows, cols, sheet, results, messages, built);
    solveSystem(target, steps);
}

} // namespace engine
