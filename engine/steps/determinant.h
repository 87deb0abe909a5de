#pragma once

// The determinant of a square A, read from the elimination's own record rather than worked out
// again: scaling a row by 1/p divides the determinant by p and adding a multiple of one row to
// another leaves it, so det A = (−1)^swaps times the product of the pivots as found, before any
// scaling. Internal to the engine: the worked elimination keeps it
// (WorkedElimination::determinant).

#include "engine/steps/worked_elimination.h"

#include <optional>

namespace engine::steps {

// Nothing unless A is square with at least one row.
std::optional<DeterminantOfA> determinantOf(const WorkedElimination& worked);

} // namespace engine::steps
