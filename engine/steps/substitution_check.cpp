#include "engine/steps/substitution_check.h"

#include "engine/flint_integer.h"
#include "engine/rational_access.h"
#include "engine/steps/exact_row.h"

#include <flint/fmpz.h>

namespace engine::steps {
namespace {

// Values over one common denominator, for sums over them in integers: value j is
// numerators[j] / denominator.
struct OverOneDenominator {
    explicit OverOneDenominator(const std::vector<Rational>& values) : numerators(values.size()) {
        fmpz_one(denominator.get());
        // The values of one solution mostly share one denominator, which then costs no gcd.
        for (const Rational& value : values) {
            const fmpz* q = RationalAccess::denominator(value);
            if (fmpz_equal(denominator.get(), q) == 0) {
                fmpz_lcm(denominator.get(), denominator.get(), q);
            }
        }
        for (std::size_t j = 0; j < values.size(); ++j) {
            fmpz_divexact(numerators.data() + j, denominator.get(),
                          RationalAccess::denominator(values[j]));
            fmpz_mul(numerators.data() + j, numerators.data() + j,
                     RationalAccess::numerator(values[j]));
        }
    }
    FlintIntegers numerators;
    FlintInteger denominator;
};

// With the typed row's entries N/D and the values w/Q, the left side is S/(D·Q) for the integer
// S = Σ N·w, which equals b = Nb/D exactly when S = Nb·Q (0 for b = 0): no division and no
// reduction unless it fails.
void check(const WorkedElimination& worked, const std::vector<Rational>& values,
           std::size_t direction, std::vector<FailedCheck>& failed) {
    const std::size_t n = worked.variables;
    const OverOneDenominator common(values);
    FlintInteger left;
    FlintInteger right;
    for (std::size_t i = 0; i < worked.equations; ++i) {
        const ExactRow& row = worked.start.row(i);
        fmpz_zero(left.get());
        for (std::size_t j = 0; j < n; ++j) {
            fmpz_addmul(left.get(), row.numerator(j), common.numerators.data() + j);
        }
        fmpz_zero(right.get());
        if (direction == 0) {
            fmpz_mul(right.get(), row.numerator(n), common.denominator.get());
        }
        if (fmpz_equal(left.get(), right.get()) == 0) {
            FlintInteger denominator;
            fmpz_mul(denominator.get(), row.denominator(), common.denominator.get());
            failed.push_back({direction, static_cast<std::uint8_t>(i),
                              canonicalRational(left.get(), denominator.get())});
        }
    }
}

} // namespace

std::vector<FailedCheck> failedChecksOf(const WorkedElimination& worked) {
    std::vector<FailedCheck> failed;
    if (worked.kind() == SolutionKind::none || worked.variables == 0) {
        return failed;
    }
    check(worked, worked.particular, 0, failed);
    for (std::size_t t = 0; t < worked.directions.size(); ++t) {
        check(worked, worked.directions[t], t + 1, failed);
    }
    return failed;
}

} // namespace engine::steps
