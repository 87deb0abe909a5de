/*
 * Writes a ShownValue as Unicode text in a fixed order: ≈, then −, the digits, "/denominator" for
 * a fraction, and "E" with the power of ten.
 */
#include "engine/steps/shown_value.h"

#include <string_view>

namespace engine::steps {

std::string unicodeText(const ShownValue& value) {
    std::string text;
    appendUnicodeText(text, value);
    return text;
}

void appendUnicodeText(std::string& text, const ShownValue& value) {
    constexpr std::string_view approximately = "\u2248";
    constexpr std::string_view minus = "\u2212";
    if (value.approximate) {
        text += approximately;
    }
    if (value.negative) {
        text += minus;
    }
    text += value.digits;
    if (value.shape == ShownValue::Shape::fraction) {
        text += '/';
        text += value.denominator;
    }
    if (value.powerOfTen) {
        text += 'E';
        if (*value.powerOfTen < 0) {
            text += minus;
        }
        // The magnitude goes to to_string, so the sign stays U+2212: −10 gives "E−10", not "E-10".
        text += std::to_string(*value.powerOfTen < 0 ? -*value.powerOfTen : *value.powerOfTen);
    }
}

} // namespace engine::steps
