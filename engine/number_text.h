#pragma once

// The three conversions between numbers and the texts the user reads and types. Both real-number
// conversions use decimalSeparator, so every finite text formatNumber writes parses back (rounded
// to 15 significant digits) as long as the separator has not changed in between.

#include "engine/errors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// formatNumber shows at most this many significant digits.
inline constexpr int shownDigits = 15;

// The process-wide decimal symbol, '.' until the window reads the user's regional setting.
extern char decimalSeparator;

// Cell text to double. Throws ConversionError when the text is not a number or its value lies
// beyond the 80-bit extended range, OverflowError when it lies within that range but beyond
// the range of a double. Values too small for a double become subnormal or zero silently.
double parseNumberText(std::string_view text);

// Double to text: at most 15 significant digits, positional from 0.0001 up to 10^15,
// scientific otherwise, "INF", "-INF", "NAN", and "0" for both zeros.
std::string formatNumber(double value);

// formatNumber's layout of a magnitude 0.D × 10^E, where D holds 1 to 15 significant digits
// without trailing zeros, for numbers that are not doubles. From 0.0001 up to 10^15 (E from -3
// to 15) it appends the positional text and returns nothing; otherwise it appends the
// significand of the scientific form, which formatNumber follows with "E" and the returned power
// of ten (E - 1).
std::optional<int> appendDecimalLayout(std::string& text, std::string_view digits, int exponent);

std::string formatInteger(std::int32_t value);

} // namespace engine
