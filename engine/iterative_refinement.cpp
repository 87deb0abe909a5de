/*
 * Refines a reduction's values against the original equations. Each round takes the compensated
 * residual, pushes it through the same elimination steps and adds the result, as long as the
 * weighted correction keeps shrinking. Afterwards, values that are tiny next to the weighted
 * solution are set to zero if the componentwise backward error allows it. residual_ is shared
 * scratch space, so the next residual computation overwrites any span that residualOf returned.
 */
#include "engine/iterative_refinement.h"

#include "engine/compensated_dot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double epsilon = 0x1p-52;
constexpr int maxRounds = 10;

} // namespace

// Each pivot column's weight is its largest absolute coefficient over all rows: coefficients 2 and
// -5 give weight 5.
SolutionRefiner::SolutionRefiner(CoefficientRows basis, std::size_t rows, std::size_t rank,
                                 const EliminationSteps& steps)
    : basis_(basis), rows_(rows), steps_(steps), weight_(rank, 0.0), residual_(rows) {
    for (std::size_t i = 0; i < rows; ++i) {
        const double* row = basis.row(i);
        for (std::size_t s = 0; s < rank; ++s) {
            weight_[s] = std::max(weight_[s], std::fabs(row[s]));
        }
    }
}

std::span<double> SolutionRefiner::residualOf(std::span<const double> target,
                                              std::span<const double> y) {
    for (std::size_t i = 0; i < rows_; ++i) {
        residual_[i] = compensatedResidual(target[i], {basis_.row(i), y.size()}, y);
    }
    return residual_;
}

// The componentwise backward error of y (Oettli and Prager): the largest relative change of the
// equations' own entries that makes y exact. An equation whose every term is 0 counts as exact
// only when its residual is 0 as well.
double SolutionRefiner::componentwiseError(std::span<const double> target,
                                           std::span<const double> y) {
    const std::span<const double> r = residualOf(target, y);
    double largest = 0.0;
    for (std::size_t i = 0; i < rows_; ++i) {
        if (r[i] == 0.0) {
            continue;
        }
        double scale = std::fabs(target[i]);
        for (std::size_t s = 0; s < y.size(); ++s) {
            scale += std::fabs(basis_.row(i)[s] * y[s]);
        }
        // The residual is non-zero but every term is 0, so no relative change of the entries makes
        // y exact.
        if (scale == 0.0) {
            return std::numeric_limits<double>::infinity();
        }
        largest = std::max(largest, std::fabs(r[i]) / scale);
    }
    return largest;
}

double SolutionRefiner::weightedSize(std::span<const double> values) const {
    double largest = 0.0;
    for (std::size_t s = 0; s < values.size(); ++s) {
        largest = std::max(largest, std::fabs(values[s]) * weight_[s]);
    }
    return largest;
}

void SolutionRefiner::refine(std::span<const double> target, std::size_t stepCount,
                             std::span<double> y) {
    // Only the first stepCount values take part. Because previous starts infinite, the first
    // correction is checked only for being finite.
    y = y.first(stepCount);
    double previous = std::numeric_limits<double>::infinity();
    for (int round = 0; round < maxRounds; ++round) {
        const std::span<double> correction = residualOf(target, y);
        steps_.apply(correction, stepCount);
        const double size = weightedSize(correction.first(stepCount));
        // The correction is dropped before it is added.
        if (!std::isfinite(size) || size > previous) {
            break;
        }
        for (std::size_t s = 0; s < stepCount; ++s) {
            y[s] += correction[s];
        }
        // Stops when the correction falls below one unit of the weighted solution, or when it
        // shrank by less than half.
        if (size <= epsilon * weightedSize(y) || size > previous / 2) {
            break;
        }
        previous = size;
    }

    zeroNegligibleValues(target, y);
}

void SolutionRefiner::zeroNegligibleValues(std::span<const double> target, std::span<double> y) {
    const double negligible =
        static_cast<double>(std::max(rows_, y.size())) * epsilon * weightedSize(y);
    auto isNegligible = [&](std::size_t s) {
        return y[s] != 0.0 && std::fabs(y[s]) * weight_[s] <= negligible;
    };
    bool anyNegligible = false;
    for (std::size_t s = 0; s < y.size(); ++s) {
        anyNegligible = anyNegligible || isNegligible(s);
    }
    if (!anyNegligible) {
        return;
    }
    // Zeroing may cost at most twice the current backward error, and never less than eps.
    const double allowed = std::max(2.0 * componentwiseError(target, y), epsilon);
    const std::vector<double> kept(y.begin(), y.end());
    // All at once first: values that are 0 together, as in x - y = 0, only pass together.
    for (std::size_t s = 0; s < y.size(); ++s) {
        if (isNegligible(s)) {
            y[s] = 0.0;
        }
    }
    if (componentwiseError(target, y) <= allowed) {
        return;
    }
    // Zeroing them together failed, so the values are restored and each negligible one is tried
    // alone, keeping earlier zeros.
    std::copy(kept.begin(), kept.end(), y.begin());
    for (std::size_t s = 0; s < y.size(); ++s) {
        if (!isNegligible(s)) {
            continue;
        }
        y[s] = 0.0;
        // The negated test also rejects a NaN error.
        if (!(componentwiseError(target, y) <= allowed)) {
            y[s] = kept[s];
        }
    }
}

} // namespace engine
