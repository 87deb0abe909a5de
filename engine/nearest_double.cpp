#include "engine/nearest_double.h"

#include "engine/errors.h"
#include "engine/flint_integer.h"

#include <limits>

namespace engine {

bool roundsToZeroDouble(const fmpz* numerator, const fmpz* denominator) {
    if (fmpz_is_zero(numerator)) {
        return false;
    }
    // As above, the value lies strictly between 2^(a−b−1) and 2^(a−b+1).
    const auto a = static_cast<long>(fmpz_bits(numerator));
    const auto b = static_cast<long>(fmpz_bits(denominator));
    if (a - b + 1 <= -1075) {
        return true;
    }
    if (a - b - 1 >= -1075) {
        return false;
    }
    FlintInteger scaled;
    fmpz_abs(scaled.get(), numerator);
    fmpz_mul_2exp(scaled.get(), scaled.get(), 1075);
    return fmpz_cmpabs(scaled.get(), denominator) <= 0;
}

bool roundsBeyondDoubleRange(const fmpz* numerator, const fmpz* denominator) {
    if (fmpz_is_zero(numerator)) {
        return false;
    }
    // 2^(a−1) ≤ |numerator| < 2^a and 2^(b−1) ≤ |denominator| < 2^b, so the value lies strictly
    // between 2^(a−b−1) and 2^(a−b+1).
    const auto a = static_cast<long>(fmpz_bits(numerator));
    const auto b = static_cast<long>(fmpz_bits(denominator));
    if (a - b + 1 <= 1023) {
        return false; // below 2^1023
    }
    if (a - b - 1 >= 1024) {
        return true; // at least 2^1024
    }
    FlintInteger limit;
    fmpz_one(limit.get());
    fmpz_mul_2exp(limit.get(), limit.get(), 1024);
    FlintInteger half;
    fmpz_one(half.get());
    fmpz_mul_2exp(half.get(), half.get(), 970);
    fmpz_sub(limit.get(), limit.get(), half.get());
    fmpz_mul(limit.get(), limit.get(), denominator);
    return fmpz_cmpabs(numerator, limit.get()) >= 0;
}

NearestDouble::NearestDouble(const fmpz* denominator)
    : denominator_(denominator), savedMinimum_(mpfr_get_emin()), savedMaximum_(mpfr_get_emax()) {
    // MPFR writes a value as 0.f * 2^e: the smallest subnormal, 2^-1074, has e = -1073, and
    // 2^1024, the first power too large, has e = 1025.
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_init2(rounded_, std::numeric_limits<double>::digits);
    mpq_init(fraction_);
    fmpz_get_mpz(mpq_denref(fraction_), denominator);
}

NearestDouble::~NearestDouble() {
    mpq_clear(fraction_);
    mpfr_clear(rounded_);
    mpfr_set_emin(savedMinimum_);
    mpfr_set_emax(savedMaximum_);
}

double NearestDouble::operator()(const fmpz* numerator) {
    if (fmpz_is_zero(numerator)) {
        return 0.0;
    }
    if (roundsBeyondDoubleRange(numerator, denominator_)) {
        throw OverflowError();
    }
    // mpfr_set_q needs no canonical fraction: it divides the two integers as they are.
    fmpz_get_mpz(mpq_numref(fraction_), numerator);
    const int direction = mpfr_set_q(rounded_, fraction_, MPFR_RNDN);
    mpfr_subnormalize(rounded_, direction, MPFR_RNDN);
    return mpfr_get_d(rounded_, MPFR_RNDN) + 0.0; // exact; +0.0 turns -0 into 0
}

} // namespace engine
