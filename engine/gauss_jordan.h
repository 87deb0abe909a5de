#pragma once

#include "engine/equation_model.h"

namespace engine {

enum class Refinement { off, on };

// Reduces model.matrix in place by Gauss-Jordan elimination with partial pivoting and fills
// pivotRow, solution and noSolution. With Refinement::on, the values of a consistent system are
// then refined against the original equations. A value too large for a double throws
// OverflowError; no infinity or NaN is ever left in the matrix.
void eliminate(EquationModel& target, Refinement refinement);

// The Solve command's elimination: with refinement.
void eliminate(EquationModel& target);

} // namespace engine
