#pragma once

#include "engine/equation_model.h"

namespace engine {

// Reduces model.matrix in place by Gauss-Jordan elimination and fills pivotRow, noSolution and,
// for a unique solution, refines the values against the original system.
void eliminate(EquationModel& target);

} // namespace engine
