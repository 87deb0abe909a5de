#pragma once

// The fuzzers' reference for number values, worked out apart from the program: a decimal value
// given exactly (an integer and a power of ten) rounded once by MPFR to nearest, ties to even,
// in a binary format with its precision and exponent range.

#include <mpfr.h>
#include <string>

namespace oracle {

// MPFR writes x = m × 2^e with 1/2 ≤ m < 1; the exponent limits below are in that convention.
struct BinaryFormat {
    mpfr_prec_t precision;
    mpfr_exp_t minExponent; // of the smallest subnormal
    mpfr_exp_t maxExponent; // of the largest finite value
};

// The 80-bit extended format: 64-bit significand, largest finite (1 − 2^-64) × 2^16384.
inline constexpr BinaryFormat extended{64, -16444, 16384};
// IEEE double: largest finite (1 − 2^-53) × 2^1024, smallest subnormal 2^-1074.
inline constexpr BinaryFormat binary64{53, -1073, 1024};

struct Rounded {
    bool overflow = false; // the value rounds beyond the format's largest finite value
    double value = 0.0;    // the rounded value; exact only for binary64
};

// digits × 10^power rounded into format; digits is a decimal integer without sign.
inline Rounded roundDecimal(const std::string& digits, long power, const BinaryFormat& format) {
    const mpfr_exp_t savedMin = mpfr_get_emin();
    const mpfr_exp_t savedMax = mpfr_get_emax();
    mpfr_set_emin(format.minExponent);
    mpfr_set_emax(format.maxExponent);

    mpfr_t x;
    mpfr_init2(x, format.precision);
    const std::string text = digits + "e" + std::to_string(power);
    int ternary = mpfr_strtofr(x, text.c_str(), nullptr, 10, MPFR_RNDN);
    ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
    // Rounds a second time, at the subnormals' coarser precision, taking the first rounding's
    // direction into account, so the result is rounded once from the exact value.
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const Rounded rounded{mpfr_inf_p(x) != 0, mpfr_get_d(x, MPFR_RNDN)};

    mpfr_clear(x);
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);
    // MPFR caches constants between calls; the fuzzer would take them for a leak.
    mpfr_free_cache();
    return rounded;
}

} // namespace oracle
