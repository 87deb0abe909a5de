#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// The row operations of one Gauss-Jordan reduction, kept so that a further right-hand side (a
// residual, during refinement) is reduced exactly as the matrix was. Step s moved the row at
// position `from` to position s, divided it by its pivot and subtracted multiples of it from
// every other row.
class EliminationSteps {
public:
    EliminationSteps(std::size_t rows, std::size_t maxSteps) : rows_(rows) {
        steps_.reserve(maxSteps);
        multipliers_.reserve(rows * maxSteps);
    }

    // Opens the next step; its multipliers start at zero.
    void addStep(std::size_t from, double pivot);
    // The multiple of the newest step's pivot row that was subtracted from row `row`.
    void setMultiplier(std::size_t row, double multiplier) {
        multipliers_[(steps_.size() - 1) * rows_ + row] = multiplier;
    }
    std::size_t count() const { return steps_.size(); }

    // Reduces v, one entry per equation in the original order, by the first stepCount steps;
    // entry s then holds the value belonging to the pivot of step s.
    void apply(std::span<double> v, std::size_t stepCount) const;

private:
    struct Step {
        std::size_t from;
        double pivot;
    };

    std::size_t rows_;
    std::vector<Step> steps_;
    std::vector<double> multipliers_; // one block of rows_ entries per step
};

} // namespace engine
