#pragma once

// The three conversions between numbers and the texts the user reads and types. Both real-number
// conversions use decimalSeparator, so every finite text formatNumber writes parses back (rounded
// to 15 significant digits) as long as the separator has not changed in between.

#include "engine/errors.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The process-wide decimal symbol, '.' until the window reads the user's regional setting.
extern char decimalSeparator;

// Cell text to double. Throws ConversionError when the text is not a number or its value lies
// beyond the 80-bit extended range, OverflowError when it lies within that range but beyond
// the range of a double. Values too small for a double become subnormal or zero silently.
double parseNumberText(std::string_view text);

// Double to text: at most 15 significant digits, positional from 0.0001 up to 10^15,
// scientific otherwise, "INF", "-INF", "NAN", and "0" for both zeros.
std::string formatNumber(double value);

std::string formatInteger(std::int32_t value);

} // namespace engine
