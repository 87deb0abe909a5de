#include "engine/iterative_refinement.h"

#include "engine/compensated_dot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double epsilon = 0x1p-52;
constexpr int maxRounds = 10;

class Residual {
public:
    Residual(const poleR2& basis, std::span<const double> target, std::size_t stepCount)
        : basis_(basis), target_(target), stepCount_(stepCount), values_(target.size()) {}

    // target - basis * y, one entry per equation.
    std::vector<double>& of(const std::vector<double>& y) {
        for (std::size_t i = 0; i < target_.size(); ++i) {
            values_[i] = compensatedResidual(target_[i], {basis_[i].data(), stepCount_}, y);
        }
        return values_;
    }

    // The componentwise backward error of y (Oettli and Prager): the largest relative change of
    // the equations' own entries that makes y exact. An equation whose every term is 0 counts as
    // exact only when its residual is 0 as well.
    double componentwiseError(const std::vector<double>& y) {
        const std::vector<double>& r = of(y);
        double largest = 0.0;
        for (std::size_t i = 0; i < target_.size(); ++i) {
            double scale = std::fabs(target_[i]);
            for (std::size_t s = 0; s < stepCount_; ++s) {
                scale += std::fabs(basis_[i][s] * y[s]);
            }
            if (r[i] != 0.0) {
                largest = std::max(largest, scale == 0.0 ? std::numeric_limits<double>::infinity()
                                                         : std::fabs(r[i]) / scale);
            }
        }
        return largest;
    }

private:
    const poleR2& basis_;
    std::span<const double> target_;
    std::size_t stepCount_;
    std::vector<double> values_;
};

std::vector<double> columnWeights(const poleR2& basis, std::size_t stepCount) {
    std::vector<double> weight(stepCount, 0.0);
    for (const poleR& row : basis) {
        for (std::size_t s = 0; s < stepCount; ++s) {
            weight[s] = std::max(weight[s], std::fabs(row[s]));
        }
    }
    return weight;
}

double weightedSize(std::span<const double> values, const std::vector<double>& weight) {
    double largest = 0.0;
    for (std::size_t s = 0; s < weight.size(); ++s) {
        largest = std::max(largest, std::fabs(values[s]) * weight[s]);
    }
    return largest;
}

} // namespace

void refineSolution(const poleR2& basis, std::span<const double> target,
                    const EliminationSteps& steps, std::size_t stepCount, std::vector<double>& y) {
    Residual residual(basis, target, stepCount);
    const std::vector<double> weight = columnWeights(basis, stepCount);
    double previous = std::numeric_limits<double>::infinity();
    for (int round = 0; round < maxRounds; ++round) {
        std::vector<double>& correction = residual.of(y);
        steps.apply(correction, stepCount);
        const double size = weightedSize(correction, weight);
        if (!std::isfinite(size) || size > previous) {
            break;
        }
        for (std::size_t s = 0; s < stepCount; ++s) {
            y[s] += correction[s];
        }
        if (size <= epsilon * weightedSize(y, weight) || size > previous / 2) {
            break;
        }
        previous = size;
    }

    const double negligible =
        static_cast<double>(std::max(target.size(), stepCount)) * epsilon * weightedSize(y, weight);
    double allowed = -1.0;
    for (std::size_t s = 0; s < stepCount; ++s) {
        if (y[s] == 0.0 || std::fabs(y[s]) * weight[s] > negligible) {
            continue;
        }
        if (allowed < 0.0) {
            allowed = std::max(2.0 * residual.componentwiseError(y), epsilon);
        }
        const double kept = y[s];
        y[s] = 0.0;
        if (!(residual.componentwiseError(y) <= allowed)) {
            y[s] = kept;
        }
    }
}

} // namespace engine
