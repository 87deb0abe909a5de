#pragma once

// A value as the steps show it: the pieces that value_text.h makes of an exact value, which each
// form then writes in its own notation (−, \frac, \cdot 10^{...}). Plain text, no arithmetic.

#include <optional>
#include <string>

namespace engine::steps {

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

// The value as the text and HTML forms write it: "≈" before an approximate value, "−" (U+2212)
// for a minus, "p/q", and formatNumber's "E" before a power of ten ("≈−1.5E−10").
std::string unicodeText(const ShownValue& value);
void appendUnicodeText(std::string& text, const ShownValue& value);

} // namespace engine::steps
