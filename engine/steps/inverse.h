#pragma once

// The inverse of a square A by the same elimination as the system's, worked on [A | I]: when A
// is invertible, the reduction ends at [I | A⁻¹]. Its pivots fall in A's columns alone, since A
// has a pivot in each of its n columns and no row is left for I's.

#include "engine/rational.h"
#include "engine/steps/worked_elimination.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::steps {

struct InverseOfA {
    enum class Kind { inverse, notInvertible, notSquare };
    Kind kind = Kind::notSquare;
    // [A | I] to [I | A⁻¹], for an invertible A: its "variables" are the 2n − 1 columns before
    // the last of I, which stands as the right-hand side.
    std::optional<WorkedElimination> worked;
    std::vector<std::vector<Rational>> inverse; // A⁻¹, row by row
    // Whether A times the inverse is exactly I, worked out anew from the typed A.
    bool checks = false;
};

// Works [A | I] from the exact A of the system's elimination, along the same path; for an A that
// is not square or not invertible (the system's own pivots tell), only the kind.
InverseOfA inverseOf(const WorkedElimination& system, Path path = {});

} // namespace engine::steps
