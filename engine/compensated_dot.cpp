#include "engine/compensated_dot.h"

#include <cmath>
#include <cstddef>

// Where the processor may have an fma instruction, a second copy of the residual is compiled
// for it and chosen at load time; elsewhere std::fma may be a library call, which is slower but
// just as exact.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__)
#define GJ_WITH_FMA_CLONE __attribute__((target_clones("fma", "default")))
#else
#define GJ_WITH_FMA_CLONE
#endif

namespace engine {
namespace {

// A running value of target - sum(products) and the part of it that rounding has dropped.
struct Accumulator {
    double sum;
    double error;
};

inline void subtractProduct(Accumulator& acc, double a, double x) {
    const double product = a * x;
    const double productError = std::fma(a, x, -product); // a * x == product + productError
    // Knuth's two-sum: next + sumError == acc.sum - product exactly.
    const double next = acc.sum - product;
    const double shift = next - acc.sum;
    const double sumError = (acc.sum - (next - shift)) + (-product - shift);
    acc.sum = next;
    acc.error += sumError - productError;
}

} // namespace

GJ_WITH_FMA_CLONE
double compensatedResidual(double target, std::span<const double> a, std::span<const double> x) {
    // Two independent chains halve the latency of the dependent additions; they are merged with
    // one more exact two-sum, so the result is as accurate as with one chain.
    Accumulator even{target, 0.0};
    Accumulator odd{0.0, 0.0};
    std::size_t k = 0;
    for (; k + 1 < a.size(); k += 2) {
        subtractProduct(even, a[k], x[k]);
        subtractProduct(odd, a[k + 1], x[k + 1]);
    }
    if (k < a.size()) {
        subtractProduct(even, a[k], x[k]);
    }
    const double total = even.sum + odd.sum;
    const double shift = total - even.sum;
    const double mergeError = (even.sum - (total - shift)) + (odd.sum - shift);
    return total + (even.error + odd.error + mergeError);
}

} // namespace engine
