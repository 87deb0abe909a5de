#include "engine/compensated_dot.h"

#include <cmath>
#include <cstddef>

namespace engine {

double compensatedResidual(double target, std::span<const double> a, std::span<const double> x) {
    double sum = target;
    double error = 0.0; // what rounding has dropped from sum so far
    for (std::size_t k = 0; k < a.size(); ++k) {
        const double product = a[k] * x[k];
        const double productError = std::fma(a[k], x[k], -product);
        // Knuth's two-sum: next + sumError == sum - product exactly.
        const double next = sum - product;
        const double shift = next - sum;
        const double sumError = (sum - (next - shift)) + (-product - shift);
        sum = next;
        error += sumError - productError;
    }
    return sum + error;
}

} // namespace engine
