#pragma once

// What the matrix of a practice has reached, as one line in the steps' words:
//
//   "Row echelon form."
//   "Reduced row echelon form: x1 = 2, x2 = 3, x3 = −1."
//   "Reduced row echelon form: infinitely many solutions, one for each value of the parameter
//    t1: x1 = 4 − t1, x2 = t1."
//   "Reduced row echelon form: no solution, row R3 reads 0 = 5, which no values of the variables
//    satisfy."
//
// and nothing (an empty formula) before the matrix is in row echelon form. The verdict and the
// solution are the steps' own, from the worked elimination of the system the practice started
// from: every row operation keeps the solution set, so the reduced matrix reached has the same.
// The row that reads 0 = c is the student's matrix's own, whose c depends on the operations.

#include "engine/steps/steps_document.h"
#include "engine/steps/value_text.h"
#include "engine/steps/worked_elimination.h"

namespace engine::practice {

steps::Formula statusLineOf(const steps::MatrixSnapshot& current,
                            const steps::WorkedElimination& outcome,
                            steps::ValueStyle style = steps::ValueStyle::fractions);

} // namespace engine::practice
