#include "engine/elimination_steps.h"

#include <utility>

namespace engine {

void EliminationSteps::addStep(std::size_t from, double pivot) {
    steps_.push_back({from, pivot});
    multipliers_.resize(multipliers_.size() + rows_, 0.0);
}

void EliminationSteps::apply(std::span<double> v, std::size_t stepCount) const {
    for (std::size_t s = 0; s < stepCount; ++s) {
        std::swap(v[s], v[steps_[s].from]);
        const double value = v[s] / steps_[s].pivot;
        // The pivot row's own multiplier is zero, so the loop needs no test and leaves v[s]
        // alone; it is set afterwards.
        const double* multiplier = multipliers_.data() + s * rows_;
        for (std::size_t i = 0; i < rows_; ++i) {
            v[i] -= multiplier[i] * value;
        }
        v[s] = value;
    }
}

} // namespace engine
