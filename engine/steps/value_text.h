#pragma once

// How the steps write an exact value, in one of two styles the user chooses:
//
// - fractions (the default): exactly when the value is an integer of at most 15 digits, p/q in
//   lowest terms with p and q of at most 6 digits each, or a decimal of at most 15 significant
//   digits; anything else as ≈ and the value rounded to 15 significant digits;
// - decimals: every value rounded to 15 significant digits, with ≈ where that is not exact.
//
// Decimals are laid out as formatNumber lays out a double (positional from 0.0001 up to 10^15,
// a power of ten otherwise) with the decimal separator of the moment, but are computed from the
// rational itself, so 1E-400 and 1E500 show as such. Each form then writes the pieces its own
// way (−, \frac, \cdot 10^{...}).

#include "engine/rational.h"

#include <optional>
#include <string>

namespace engine::steps {

enum class ValueStyle { fractions, decimals };

struct ShownValue {
    enum class Shape {
        fraction, // numerator / denominator
        decimal,  // the digits of formatNumber's layout, times 10^powerOfTen when that is set
    };
    Shape shape = Shape::decimal;
    bool negative = false;
    bool approximate = false; // the 15-digit rounding of a value that it does not equal
    std::string digits;       // without sign: "3", "0.25", "1.5" (of 1.5E-10)
    std::string denominator;  // for a fraction
    std::optional<int> powerOfTen;
};

ShownValue showValue(const Rational& value, ValueStyle style);

// The value as the text and HTML forms write it: "≈" before an approximate value, "−" (U+2212)
// for a minus, "p/q", and formatNumber's "E" before a power of ten ("≈−1.5E−10").
std::string unicodeText(const ShownValue& value);

} // namespace engine::steps
