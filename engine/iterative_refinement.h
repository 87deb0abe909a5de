#pragma once

#include "engine/elimination_steps.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// Equal-length rows of coefficients stored one after another, `stride` entries apart.
struct CoefficientRows {
    const double* first;
    std::size_t stride;
    const double* row(std::size_t i) const { return first + i * stride; }
};

// Refines values that a reduction computed, against the equations as they were before it.
// basis holds, for each of `rows` equations, its coefficients of the pivot columns in step
// order; steps are the reduction's row operations.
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
class SolutionRefiner {
public:
    SolutionRefiner(CoefficientRows basis, std::size_t rows, std::size_t rank,
                    const EliminationSteps& steps);

    // Improves y, the values that the first stepCount steps gave for basis * y = target, where
    // only the first stepCount coefficients of each basis row count. target has one entry per
    // equation.
    void refine(std::span<const double> target, std::size_t stepCount, std::span<double> y);

private:
    // target - basis * y, one entry per equation, into residual_.
    std::span<double> residualOf(std::span<const double> target, std::span<const double> y);
    double componentwiseError(std::span<const double> target, std::span<const double> y);
    double weightedSize(std::span<const double> values) const;
    // Sets to 0 the values below the solution's resolution that the equations cannot tell
    // from 0: all of them together if they pass together, else each one that passes alone.
    void zeroNegligibleValues(std::span<const double> target, std::span<double> y);

    CoefficientRows basis_;
    std::size_t rows_;
    const EliminationSteps& steps_;
    std::vector<double> weight_;   // per pivot column, its largest coefficient
    std::vector<double> residual_; // per equation
};

} // namespace engine
