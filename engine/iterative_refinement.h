#pragma once

#include "engine/elimination_steps.h"
#include "engine/equation_model.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// Improves y, the values that the first stepCount steps of a reduction gave for the equations
// basis * y = target. basis holds, for every equation, its coefficients of the pivot columns of
// those steps in step order (a row may be longer; only its first stepCount entries count).
//
// Each round computes the residual target - basis * y in twice the working precision, reduces
// it with the same steps and adds the correction. Rounds stop once the correction is below
// eps * |y| or stops shrinking; a correction that grows, or is not finite, is not applied.
// Sizes are measured with each value weighted by its column's largest coefficient, so a
// variable's units do not matter.
//
// Refinement approaches an exact answer of 0 only geometrically, which would show as 1E-33.
// So a value whose weighted size is below the solution's resolution is set to exactly 0 when
// every equation still holds to within the rounding of its own terms (the componentwise
// backward error stays below eps, or twice what it was): the equations cannot tell it from 0.
// A tiny value that some equation does pin down, such as y = 1e-30 in y = 1e-30, is kept.
void refineSolution(const poleR2& basis, std::span<const double> target,
                    const EliminationSteps& steps, std::size_t stepCount, std::vector<double>& y);

} // namespace engine
