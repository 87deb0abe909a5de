#include "engine/gauss_jordan.h"

#include "engine/errors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>
#include <gmp.h>
#include <limits>
#include <mpfr.h>
#include <vector>

// The elimination works in exact rational arithmetic, so no tolerance decides a rank:
//
// 1. Each double stands for the shortest decimal that reads back as it: for every number of up
//    to 15 significant digits in the normal range, the very text the user typed.
// 2. Each equation is multiplied by the power of ten that turns its decimals into integers with
//    no power of ten common to all of them. That is the equation's one common denominator;
//    scaling an equation changes neither the solutions nor the reduced form.
// 3. FLINT reduces the integer matrix, right-hand sides included, fraction-free: the result is
//    the exact reduced row echelon form times one common denominator.
// 4. The ranks decide (Rouché–Capelli): a pivot in the right-hand-side column means that the
//    coefficients have a smaller rank than the system, so there is no solution; a variable
//    without a pivot is free.
// 5. Each entry of the exact reduced form is rounded once to the nearest double.

namespace engine {
namespace {

class Integer {
public:
    Integer() { fmpz_init(value_); }
    ~Integer() { fmpz_clear(value_); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;

    fmpz* get() { return value_; }

private:
    fmpz_t value_;
};

class IntegerMatrix {
public:
    IntegerMatrix(slong rows, slong columns) { fmpz_mat_init(value_, rows, columns); }
    ~IntegerMatrix() { fmpz_mat_clear(value_); }
    IntegerMatrix(const IntegerMatrix&) = delete;
    IntegerMatrix& operator=(const IntegerMatrix&) = delete;

    fmpz_mat_struct* get() { return value_; }
    fmpz* at(std::size_t row, std::size_t column) {
        return fmpz_mat_entry(value_, static_cast<slong>(row), static_cast<slong>(column));
    }

private:
    fmpz_mat_t value_;
};

// mantissa * 10^exponent
struct Decimal {
    std::int64_t mantissa = 0;
    int exponent = 0;
};

// The shortest decimal that reads back as `value`, from std::to_chars: at most 17 digits, so the
// mantissa fits 64 bits. Zero gives mantissa 0.
Decimal shortestDecimal(double value) {
    if (value == 0.0) {
        return {};
    }
    // "-d.ddddddddddddddde-308" at the longest
    std::array<char, 32> text{};
    const char* const end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific)
            .ptr;
    const char* p = text.data();
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    Decimal d;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        d.mantissa = d.mantissa * 10 + (*p - '0');
        fractionDigits += afterPoint ? 1 : 0;
    }
    ++p;
    p += *p == '+' ? 1 : 0; // from_chars takes a "-" but no "+"
    std::from_chars(p, end, d.exponent);
    d.mantissa = negative ? -d.mantissa : d.mantissa;
    d.exponent -= fractionDigits;
    return d;
}

// Step 2: equation i of the model, scaled to integers, in row i of `exact`.
void setExactEquation(IntegerMatrix& exact, std::size_t i, const poleR& equation,
                      std::vector<Decimal>& decimals) {
    int smallestExponent = std::numeric_limits<int>::max();
    for (std::size_t j = 0; j < equation.size(); ++j) {
        if (!std::isfinite(equation[j])) {
            throw OverflowError(); // no exact value to work with
        }
        decimals[j] = shortestDecimal(equation[j]);
        if (decimals[j].mantissa != 0) {
            smallestExponent = std::min(smallestExponent, decimals[j].exponent);
        }
    }
    Integer power;
    for (std::size_t j = 0; j < equation.size(); ++j) {
        fmpz* entry = exact.at(i, j);
        fmpz_set_si(entry, decimals[j].mantissa);
        if (decimals[j].mantissa != 0 && decimals[j].exponent > smallestExponent) {
            fmpz_set_ui(power.get(), 10);
            fmpz_pow_ui(power.get(), power.get(),
                        static_cast<ulong>(decimals[j].exponent - smallestExponent));
            fmpz_mul(entry, entry, power.get());
        }
    }
}

// Rounds fractions to the nearest double, ties to even, subnormals included. MPFR rounds to 53
// bits within a double's exponent range, and mpfr_subnormalize rounds again to the fewer bits of
// a subnormal, which gives the same result as one rounding. The exponent range is a setting of
// MPFR's, not of a number, so it is put back when the rounding ends.
class NearestDouble {
public:
    // Every fraction to be rounded has this denominator; it must be positive.
    explicit NearestDouble(const fmpz* denominator)
        : savedMinimum_(mpfr_get_emin()), savedMaximum_(mpfr_get_emax()) {
        // MPFR writes a value as 0.f * 2^e: the smallest subnormal, 2^-1074, has e = -1073, and
        // 2^1024, the first power too large, has e = 1025.
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_init2(rounded_, std::numeric_limits<double>::digits);
        mpq_init(fraction_);
        fmpz_get_mpz(mpq_denref(fraction_), denominator);
    }
    ~NearestDouble() {
        mpq_clear(fraction_);
        mpfr_clear(rounded_);
        mpfr_set_emin(savedMinimum_);
        mpfr_set_emax(savedMaximum_);
    }
    NearestDouble(const NearestDouble&) = delete;
    NearestDouble& operator=(const NearestDouble&) = delete;

    // numerator / denominator; a value that rounds beyond the largest double throws
    // OverflowError. Zero is +0, and so is a negative value too small for a subnormal, as a typed
    // zero would be.
    double operator()(const fmpz* numerator) {
        if (fmpz_is_zero(numerator)) {
            return 0.0;
        }
        // mpfr_set_q needs no canonical fraction: it divides the two integers as they are.
        fmpz_get_mpz(mpq_numref(fraction_), numerator);
        const int direction = mpfr_set_q(rounded_, fraction_, MPFR_RNDN);
        mpfr_subnormalize(rounded_, direction, MPFR_RNDN);
        if (mpfr_inf_p(rounded_) != 0) {
            throw OverflowError();
        }
        return mpfr_get_d(rounded_, MPFR_RNDN) + 0.0; // exact; +0.0 turns -0 into 0
    }

private:
    mpfr_exp_t savedMinimum_;
    mpfr_exp_t savedMaximum_;
    mpfr_t rounded_;
    mpq_t fraction_;
};

// Step 3: the reduced form times `denominator`, which comes out positive; returns the rank.
std::size_t reduce(IntegerMatrix& exact, Integer& denominator) {
    const slong rank = fmpz_mat_rref(exact.get(), denominator.get(), exact.get());
    if (fmpz_sgn(denominator.get()) < 0) {
        fmpz_neg(denominator.get(), denominator.get());
        fmpz_mat_neg(exact.get(), exact.get());
    }
    return static_cast<std::size_t>(rank);
}

// Step 4: rows 0 .. rank-1 of the reduced form hold the pivots, each at its row's first non-zero
// entry. Fills pivotRow for the n variables; false when the right-hand-side column holds a pivot.
bool readPivots(IntegerMatrix& reduced, std::size_t rank, std::size_t n,
                std::vector<std::int8_t>& pivotRow) {
    pivotRow.assign(n, -1);
    for (std::size_t r = 0; r < rank; ++r) {
        std::size_t k = 0;
        while (fmpz_is_zero(reduced.at(r, k))) {
            ++k;
        }
        if (k == n) {
            return false;
        }
        pivotRow[k] = static_cast<std::int8_t>(r);
    }
    return true;
}

// Step 5, and each variable's value from its pivot row; a free variable's is 0.
void writeBack(IntegerMatrix& reduced, const fmpz* denominator, EquationModel& target) {
    const std::size_t n = target.numCols;
    NearestDouble nearest(denominator);
    for (std::size_t i = 0; i < target.numRows; ++i) {
        for (std::size_t j = 0; j <= n; ++j) {
            target.matrix[i][j] = nearest(reduced.at(i, j));
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::int8_t row = target.pivotRow[j];
        target.solution[j] = row < 0 ? 0.0 : target.matrix[static_cast<std::size_t>(row)][n];
    }
}

} // namespace

void eliminate(EquationModel& target) {
    const std::size_t m = target.numRows;
    const std::size_t n = target.numCols;

    IntegerMatrix exact(static_cast<slong>(m), static_cast<slong>(n + 1));
    std::vector<Decimal> decimals(n + 1);
    for (std::size_t i = 0; i < m; ++i) {
        setExactEquation(exact, i, target.matrix[i], decimals);
    }
    Integer denominator;
    const std::size_t rank = reduce(exact, denominator);
    target.solution.assign(n, 0.0);
    target.noSolution = !readPivots(exact, rank, n, target.pivotRow);
    if (target.noSolution) {
        return; // the presenter shows the sheet as typed, so the matrix stays as it was
    }
    writeBack(exact, denominator.get(), target);
}

} // namespace engine
