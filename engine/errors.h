#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A text that is not a number, or whose value lies beyond the extended range.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// A value within the extended range but too large for a double, raised when such a value
// would be stored into one (parsing a cell, reading a file, eliminating).
class OverflowError : public std::runtime_error {
public:
    OverflowError();
};

} // namespace engine
