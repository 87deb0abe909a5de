#pragma once

// The determinant of a square A, read from the elimination's own record rather than worked out
// again: the swaps give its sign, and the pivots as each column found them, before any scaling,
// give the rest. Scaling a row by 1/p divides the determinant by p and adding a multiple of one
// row to another leaves it, so det A = (−1)^swaps times the product of the pivots as found.

#include "engine/rational.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::steps {

struct WorkedElimination; // engine/steps/worked_elimination.h

struct DeterminantOfA {
    std::size_t swaps = 0;
    std::vector<Rational> pivots; // column by column, as found
    // The first column without a pivot, which makes the determinant 0.
    std::optional<std::uint8_t> columnWithoutPivot;
    Rational value;
};

// Nothing unless A is square with at least one row.
std::optional<DeterminantOfA> determinantOf(const WorkedElimination& worked);

} // namespace engine::steps
