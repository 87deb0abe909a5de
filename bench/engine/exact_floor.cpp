/*
 * Supplies the exact side of the reference. setShortestDecimal reads a double's shortest
 * scientific text into its digits times a power of ten, held as a FLINT rational. NearestRounding
 * narrows MPFR's current exponent range to that of doubles while it lives and restores the
 * previous range on destruction.
 */
#include "exact_floor.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace bench {

void setShortestDecimal(fmpq* target, double value) {
    char text[32];
    char* const end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    *end = '\0';
    std::int64_t digits = 0;
    int exponent = 0;
    bool afterPoint = false;
    const char* p = text;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    // Each digit after the point lowers the exponent: "-1.25e-03" gives 125 and -2, then -3 more,
    // so -125/10^5, which is canonicalised to -1/800.
    for (; *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else {
            digits = digits * 10 + (*p - '0');
            exponent -= afterPoint ? 1 : 0;
        }
    }
    exponent += static_cast<int>(std::strtol(p + 1, nullptr, 10));
    fmpz_t power;
    fmpz_init_set_ui(power, 10);
    fmpz_pow_ui(power, power, static_cast<ulong>(std::abs(exponent)));
    fmpz_set_si(fmpq_numref(target), negative ? -digits : digits);
    if (exponent >= 0) {
        fmpz_mul(fmpq_numref(target), fmpq_numref(target), power);
        fmpz_one(fmpq_denref(target));
    } else {
        fmpz_swap(fmpq_denref(target), power);
        fmpq_canonicalise(target);
    }
    fmpz_clear(power);
}

NearestRounding::NearestRounding()
    : savedMinimum_(mpfr_get_emin()), savedMaximum_(mpfr_get_emax()) {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_init2(rounded_, 53);
}

NearestRounding::~NearestRounding() {
    mpfr_clear(rounded_);
    mpfr_set_emin(savedMinimum_);
    mpfr_set_emax(savedMaximum_);
}

double NearestRounding::operator()(const fmpq* value) {
    // The ternary value lets mpfr_subnormalize round again to subnormal precision without a
    // double-rounding error.
    const int direction = fmpq_get_mpfr(rounded_, value, MPFR_RNDN);
    mpfr_subnormalize(rounded_, direction, MPFR_RNDN);
    return mpfr_get_d(rounded_, MPFR_RNDN);
}

} // namespace bench
