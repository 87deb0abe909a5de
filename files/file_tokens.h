#pragma once

// The two number syntaxes of a saved-system file. They are the file's own, fixed whatever the
// user's locale: a point is the only decimal separator, and counts may be hexadecimal.

#include <cstdint>
#include <optional>
#include <string_view>

namespace files {

// A value as read from the file, before it is stored as a double.
struct FileValue {
    double nearest = 0.0;  // the double nearest to the written value, when it is in range
    bool tooLarge = false; // the written value lies beyond the largest double
};

// An optional sign, then decimal digits or "$", "x", "X", "0x", "0X" and hexadecimal digits.
// A decimal count must fit a signed 32-bit value; a hexadecimal one has at most 8 significant
// digits, read as the bits of a signed 32-bit value and then negated if the sign says so.
// Gives nothing when the token does not match.
std::optional<std::int32_t> parseCountToken(std::string_view token);

// An optional sign that is not the whole token, digits, optionally a point and digits,
// optionally "E" or "e", a sign and at least one digit. A token with no digit before the
// exponent is 0. The nearest double is correctly rounded; below the smallest subnormal it is
// zero. Gives nothing when the token does not match.
std::optional<FileValue> parseValueToken(std::string_view token);

// Stores a value into a double; throws engine::OverflowError when it is too large for one.
double toDouble(const FileValue& value);

} // namespace files
