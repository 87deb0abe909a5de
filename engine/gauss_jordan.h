#pragma once

#include "engine/equation_model.h"
#include "engine/rational.h"

#include <vector>

namespace engine {

// Solves the system in model.matrix exactly, as the decimals that its doubles read as, and fills
// pivotRow, solution and noSolution from the ranks: a contradiction sets noSolution and leaves
// the matrix as it was; otherwise the matrix becomes the exact reduced row echelon form and a
// variable without a pivot gets pivotRow -1. Every value written is the exact one rounded to the
// nearest double; one beyond the double range throws OverflowError, as does an infinite or NaN
// entry.
void eliminate(EquationModel& target);

// The exact reduced row echelon form of [A | b] that eliminate rounds, from the same reading of
// the same doubles: the model is left as it is. For a contradiction the right-hand-side column
// holds a pivot too. Throws OverflowError for an infinite or NaN entry.
std::vector<std::vector<Rational>> exactReducedMatrix(const EquationModel& source);

} // namespace engine
