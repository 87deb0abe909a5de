#include "engine/exact_reading.h"

#include "engine/errors.h"
#include "engine/system_limits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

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

// An equation holds the coefficients of at most mostVariables variables and its right-hand side.
using EquationDecimals = std::array<Decimal, mostVariables + 1>;

} // namespace

long readEquation(const poleR& equation, fmpz* integers, PowersOfTen& tens) {
    EquationDecimals decimals;
    if (equation.size() > decimals.size()) {
        throw std::invalid_argument("an equation longer than the largest system's");
    }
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
    for (std::size_t j = 0; j < equation.size(); ++j) {
        fmpz* entry = integers + j;
        fmpz_set_si(entry, decimals[j].mantissa);
        if (decimals[j].mantissa != 0 && decimals[j].exponent > smallestExponent) {
            fmpz_mul(entry, entry,
                     tens(static_cast<ulong>(decimals[j].exponent - smallestExponent)));
        }
    }
    return smallestExponent == std::numeric_limits<int>::max() ? 0 : smallestExponent;
}

} // namespace engine
