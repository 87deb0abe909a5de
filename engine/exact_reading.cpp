#include "engine/exact_reading.h"

#include "engine/errors.h"
#include "engine/rational_access.h"
#include "engine/system_limits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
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

// The exact value that an entry stands for, before the equation's scale is chosen: a typed
// fraction's numerator and denominator, or a double's shortest decimal.
struct EntryValue {
    const Rational* fraction = nullptr; // typed as a fraction
    Decimal decimal;
    bool isZero() const { return fraction != nullptr ? fraction->isZero() : decimal.mantissa == 0; }
};

// An equation holds the coefficients of at most mostVariables variables and its right-hand side;
// a row of [A | I], whose inverse is worked like a system, holds twice mostVariables entries.
using EquationValues = std::array<EntryValue, std::size_t{2} * mostVariables>;

const std::optional<Rational>* typedFractionsOf(const EquationModel& source, std::size_t row) {
    return source.typedFractions.empty() ? nullptr : source.typedFractions[row].data();
}

// The entries' values, and the scale that turns all of them into integers: the least common
// multiple of the fractions' denominators, and the smallest decimal exponent, which a fraction's
// integer numerator keeps at 0 at most.
EquationScale readValues(const EquationModel& source, std::size_t row, EquationValues& values) {
    const poleR& equation = source.matrix[row];
    if (equation.size() > values.size()) {
        throw std::invalid_argument("an equation longer than the largest system's");
    }
    const std::optional<Rational>* fractions = typedFractionsOf(source, row);
    EquationScale scale;
    fmpz_one(scale.denominator.get());
    int smallestExponent = std::numeric_limits<int>::max();
    for (std::size_t j = 0; j < equation.size(); ++j) {
        EntryValue& value = values[j];
        if (fractions != nullptr && fractions[j]) {
            value.fraction = &*fractions[j];
            fmpz_lcm(scale.denominator.get(), scale.denominator.get(),
                     RationalAccess::denominator(*value.fraction));
            smallestExponent = value.isZero() ? smallestExponent : std::min(smallestExponent, 0);
            continue;
        }
        if (!std::isfinite(equation[j])) {
            throw OverflowError(); // no exact value to work with
        }
        value.decimal = shortestDecimal(equation[j]);
        if (!value.isZero()) {
            smallestExponent = std::min(smallestExponent, value.decimal.exponent);
        }
    }
    scale.power = smallestExponent == std::numeric_limits<int>::max() ? 0 : smallestExponent;
    return scale;
}

} // namespace

Rational decimalValue(double value, PowersOfTen& tens) {
    if (!std::isfinite(value)) {
        throw OverflowError();
    }
    const Decimal decimal = shortestDecimal(value);
    FlintInteger numerator;
    fmpz_set_si(numerator.get(), decimal.mantissa);
    const fmpz* power = tens(static_cast<ulong>(std::labs(decimal.exponent)));
    if (decimal.exponent >= 0) {
        fmpz_mul(numerator.get(), numerator.get(), power);
        return canonicalRational(numerator.get(), tens(0));
    }
    return canonicalRational(numerator.get(), power);
}

EquationScale readEquation(const EquationModel& source, std::size_t row, fmpz* integers,
                           PowersOfTen& tens) {
    EquationValues values;
    EquationScale scale = readValues(source, row, values);
    const fmpz* denominator = scale.denominator.get();
    const bool whole = fmpz_is_one(denominator) != 0;
    FlintInteger share;
    for (std::size_t j = 0; j < source.matrix[row].size(); ++j) {
        const EntryValue& value = values[j];
        fmpz* entry = integers + j;
        if (value.isZero()) {
            fmpz_zero(entry);
        } else if (value.fraction != nullptr) {
            // numerator × (denominator / its own) × 10^-power: the power is at most 0 here.
            fmpz_divexact(share.get(), denominator, RationalAccess::denominator(*value.fraction));
            fmpz_mul(entry, RationalAccess::numerator(*value.fraction), share.get());
            fmpz_mul(entry, entry, tens(static_cast<ulong>(-scale.power)));
        } else {
            fmpz_set_si(entry, value.decimal.mantissa);
            if (value.decimal.exponent > scale.power) {
                fmpz_mul(entry, entry,
                         tens(static_cast<ulong>(value.decimal.exponent - scale.power)));
            }
            if (!whole) {
                fmpz_mul(entry, entry, denominator);
            }
        }
    }
    return scale;
}

} // namespace engine
