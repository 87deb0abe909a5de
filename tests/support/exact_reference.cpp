/*
 * Builds the exact reference that the tests compare against. Cell texts are parsed into GMP
 * rationals digit by digit, reduced to reduced row echelon form with exact fractions, and the
 * verdict is read from where the pivots fell. nearestDouble then rounds each reduced entry or
 * value to a double using integer arithmetic only, so the engine's doubles can be compared bit for
 * bit.
 */
#include "support/exact_reference.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine::testing {

std::string shortestDecimal(double value) {
    // Scientific to_chars without a precision writes the shortest digits that read back to the
    // same double, for example "1e-01" for 0.1; every such text fits in 32 chars.
    std::array<char, 32> text{};
    const char* end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific)
            .ptr;
    return {static_cast<const char*>(text.data()), end};
}

namespace {

// Trims spaces only; a text of nothing but spaces becomes "", which exactDecimalOf reads as zero.
std::string withoutSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// All digits collect into one integer, and each digit after the point lowers the exponent by one:
// "-1.25e2" gives digits 125 and exponent -2 + 2 = 0, so the value is -125.
mpq_class exactDecimalOf(const std::string& text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    i += (negative || (i < text.size() && text[i] == '+')) ? 1 : 0;
    mpz_class digits = 0;
    long exponent = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'E' && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            digits = digits * 10 + (text[i] - '0');
            exponent -= afterPoint ? 1 : 0;
        } else {
            throw std::invalid_argument("not a decimal: " + text);
        }
    }
    if (i < text.size()) {
        // std::stol throws std::invalid_argument when no digits follow the E.
        exponent += std::stol(text.substr(i + 1));
    }
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
    mpq_class value = exponent >= 0 ? mpq_class(digits * power) : mpq_class(digits, power);
    // A rational built from two integers is not reduced, so canonicalize must run before the value
    // is compared or used.
    value.canonicalize();
    return negative ? mpq_class(-value) : value;
}

} // namespace

// The text is split at the first slash only, and each side is trimmed and read as a decimal, so "
// 1 / 4 " gives 1/4; a zero denominator throws before any division.
mpq_class exactValueOf(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        return exactDecimalOf(withoutSpaces(text));
    }
    const mpq_class denominator = exactDecimalOf(withoutSpaces(text.substr(slash + 1)));
    if (denominator == 0) {
        throw std::invalid_argument("a fraction over zero: " + text);
    }
    return exactDecimalOf(withoutSpaces(text.substr(0, slash))) / denominator;
}

ExactReduction reduceExactly(const Texts& texts) {
    // texts must be non-empty and rectangular; its front row sets the width for all rows.
    const std::size_t m = texts.size();
    const std::size_t width = texts.front().size(); // n + 1
    const std::size_t n = width - 1;
    ExactReduction result;
    auto& a = result.reduced;
    a.assign(m, std::vector<mpq_class>(width));
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t j = 0; j < width; ++j) {
            a[i][j] = exactValueOf(texts[i][j]);
        }
    }
    std::vector<std::size_t> pivotColumns;
    std::size_t r = 0;
    // Row r receives the first row, at or below it, that is nonzero in column k; a column with no
    // such row gets no pivot and leaves a free unknown.
    for (std::size_t k = 0; k < width && r < m; ++k) {
        std::size_t p = r;
        while (p < m && a[p][k] == 0) {
            ++p;
        }
        if (p == m) {
            continue;
        }
        std::swap(a[p], a[r]);
        const mpq_class pivot = a[r][k];
        // The pivot row is scaled so its pivot is 1, then column k is cleared in every other row,
        // above as well as below, which yields the reduced form.
        for (mpq_class& v : a[r]) {
            v /= pivot;
        }
        for (std::size_t i = 0; i < m; ++i) {
            if (i == r || a[i][k] == 0) {
                continue;
            }
            const mpq_class factor = a[i][k];
            for (std::size_t j = 0; j < width; ++j) {
                a[i][j] -= factor * a[r][j];
            }
        }
        pivotColumns.push_back(k);
        ++r;
    }
    // A pivot in column n, the right-hand side, means a row reads 0 = 1. With n pivots all in the
    // coefficients, pivot j sits in row j, so a[j][n] is x[j+1].
    if (!pivotColumns.empty() && pivotColumns.back() == n) {
        result.verdict = Verdict::none;
    } else if (pivotColumns.size() < n) {
        result.verdict = Verdict::infinite;
    } else {
        for (std::size_t j = 0; j < n; ++j) {
            result.values.push_back(a[j][n]);
        }
    }
    return result;
}

double nearestDouble(const mpq_class& value) {
    if (value == 0) {
        return 0.0;
    }
    const bool negative = value < 0;
    const mpq_class magnitude = abs(value);
    // Find e with 2^52 <= magnitude / 2^e < 2^53; a subnormal has fewer bits, so e stays at
    // -1074 or above.
    long e = static_cast<long>(mpz_sizeinbase(magnitude.get_num_mpz_t(), 2)) -
             static_cast<long>(mpz_sizeinbase(magnitude.get_den_mpz_t(), 2)) - 53;
    auto scaledBy = [&](long exponent) {
        mpq_class scaled = magnitude;
        if (exponent >= 0) {
            mpq_div_2exp(scaled.get_mpq_t(), scaled.get_mpq_t(),
                         static_cast<unsigned long>(exponent));
        } else {
            mpq_mul_2exp(scaled.get_mpq_t(), scaled.get_mpq_t(),
                         static_cast<unsigned long>(-exponent));
        }
        return scaled;
    };
    const mpq_class lowest(mpz_class(1) << 52);
    // The estimate from bit lengths can be off by one either way. For 3 it gives e = 2 - 1 - 53 =
    // -52, and 3·2^52 already lies in [2^52, 2^53).
    while (scaledBy(e) >= 2 * lowest) {
        ++e;
    }
    while (scaledBy(e) < lowest) {
        --e;
    }
    // Clamping at -1074 keeps the step at the subnormal spacing, so for tiny values whole ends up
    // with fewer than 53 bits.
    e = std::max(e, -1074L);
    const mpq_class scaled = scaledBy(e);
    mpz_class whole = scaled.get_num() / scaled.get_den(); // rounded down
    const mpq_class rest = scaled - mpq_class(whole);
    const mpq_class half(1, 2);
    // Ties round to the even whole; rounding up may carry whole to 2^53, which ldexp folds into
    // the exponent.
    if (rest > half || (rest == half && mpz_odd_p(whole.get_mpz_t()) != 0)) {
        ++whole;
    }
    // whole <= 2^53, so the conversion is exact; ldexp rounds nothing either.
    const double result = std::ldexp(whole.get_d(), static_cast<int>(e));
    // For 2^1024, e = 972 and whole = 2^52 has 53 bits, so 972 + 53 = 1025 > 1024 gives infinity;
    // the largest double gives exactly 1024 and stays finite.
    if (e + static_cast<long>(mpz_sizeinbase(whole.get_mpz_t(), 2)) > 1024) {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return negative ? -result : result;
}

} // namespace engine::testing
