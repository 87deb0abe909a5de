#pragma once

#include "engine/equation_model.h"
#include "engine/rational.h"

#include <vector>

namespace engine {

// Solves the system in the model exactly, as typed (exact_reading.h: its typed fractions, and the
// decimals that its other doubles read as), and fills pivotRow, solution and noSolution from the
// ranks: a contradiction sets noSolution and leaves the matrix (and its typed fractions) as it
// was; otherwise the matrix becomes the exact reduced row echelon form, its typed fractions are
// dropped, and a variable without a pivot gets pivotRow -1. Every value written is the exact one
// rounded to the nearest double; one beyond the double range throws OverflowError, as does an
// infinite or NaN entry.
void eliminate(EquationModel& target);

// The exact reduced row echelon form of [A | b] that eliminate rounds, from the same reading of
// the same model (typed fractions included): the model is left as it is. For a contradiction the right-hand-side column
// holds a pivot too. Throws OverflowError for an infinite or NaN entry.
std::vector<std::vector<Rational>> exactReducedMatrix(const EquationModel& source);

} // namespace engine
