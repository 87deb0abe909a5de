// Feeds arbitrary texts to parseNumberText and compares it with a reading of the same text done
// apart from the engine: the syntax read again step by step, and the value worked out exactly,
// then rounded by MPFR. Both must agree on the outcome (a value, the conversion error or the
// overflow error) and on every bit of the value. A value given is also written and read back as
// itself rounded to 15 significant digits, and both errors carry their exact messages.

#include "engine/number_text.h"
#include "exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "property violated: %s\ntext (%zu bytes): '%.*s'\n", what, text.size(),
                 static_cast<int>(text.size() > 200 ? 200 : text.size()), text.data());
    std::abort();
}

// A text as the syntax reads it: the value is ±digits × 10^(exponent − fractionDigits).
struct Reading {
    bool negative = false;
    std::string digits; // the integer digits followed by the fraction digits
    long fractionDigits = 0;
    long exponent = 0;
};

// The syntax's steps, one by one: spaces, a sign, integer digits, the separator and fraction
// digits, an exponent read while its value is below 500, spaces, and then the end of the text.
std::optional<Reading> readText(std::string_view text, char separator) {
    std::size_t i = 0;
    auto digitNext = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    Reading reading;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        reading.negative = text[i++] == '-';
    }
    bool anyMantissa = false;
    for (; digitNext(); ++i, anyMantissa = true) {
        reading.digits += text[i];
    }
    if (i < text.size() && text[i] == separator) {
        ++i;
        anyMantissa = true;
        for (; digitNext(); ++i, ++reading.fractionDigits) {
            reading.digits += text[i];
        }
    }
    if (!anyMantissa) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i++] == '-';
        }
        long exponent = 0;
        for (; digitNext() && exponent < 500; ++i) {
            exponent = exponent * 10 + (text[i] - '0');
        }
        reading.exponent = negativeExponent ? -exponent : exponent;
    }
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return reading;
}

enum class Outcome { value, conversionError, overflowError };

struct Expected {
    Outcome outcome = Outcome::value;
    double value = 0.0;
};

// N, and N scaled by its power of ten, must both lie within the extended range; the value then
// goes to the nearest double, the overflow error when that is beyond the largest one.
Expected expectedFor(std::string_view text, char separator) {
    const std::optional<Reading> reading = readText(text, separator);
    if (!reading) {
        return {Outcome::conversionError};
    }
    const double sign = reading->negative ? -1.0 : 1.0;
    const auto first = reading->digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return {Outcome::value, sign * 0.0};
    }
    const std::string n = reading->digits.substr(first);
    const long power = reading->exponent - reading->fractionDigits;
    if (oracle::roundDecimal(n, 0, oracle::extended).overflow ||
        oracle::roundDecimal(n, power, oracle::extended).overflow) {
        return {Outcome::conversionError};
    }
    const oracle::Rounded nearest = oracle::roundDecimal(n, power, oracle::binary64);
    if (nearest.overflow) {
        return {Outcome::overflowError};
    }
    return {Outcome::value, sign * nearest.value};
}

// The largest magnitude whose formatted text still parses: above it the 15 digits round up
// beyond the largest double.
constexpr double largestRoundTrip = 0x1.ffffffffffffbp+1023; // 1.79769313486231E308 when written

void checkRoundTrip(double value, std::string_view text) {
    if (!std::isfinite(value)) {
        fail("a parsed value is not finite", text);
    }
    if (std::fabs(value) > largestRoundTrip) {
        return;
    }
    const std::string written = engine::formatNumber(value);
    double back = 0.0;
    try {
        back = engine::parseNumberText(written);
    } catch (const std::exception&) {
        fail("the formatted text of a value does not parse", text);
    }
    if (engine::formatNumber(back) != written) {
        fail("formatting the value read back gives another text", text);
    }
    // The 15 digits come from 18 rounded first, so the text is within half a unit in its 15th
    // digit plus half a unit in its 18th; reading it back adds half a double's spacing, or half
    // a subnormal's. A unit in the 15th digit is at most 1e-14 of the value.
    const double bound = (0.5005e-14 + 0x1p-53) * std::fabs(value) * (1 + 1e-12) +
                         std::numeric_limits<double>::denorm_min();
    if (std::fabs(back - value) > bound) {
        fail("the value read back is not the value rounded to 15 digits", text);
    }
}

void checkValue(double value, const Expected& expected, std::string_view text) {
    if (expected.outcome != Outcome::value) {
        fail("a value for a text that must fail", text);
    }
    if (std::memcmp(&value, &expected.value, sizeof value) != 0) {
        std::fprintf(stderr, "parsed %a, expected %a\n", value, expected.value);
        fail("the value is not the text's exact value rounded to the nearest double", text);
    }
    checkRoundTrip(value, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the separator, so both of the common ones are explored.
    engine::decimalSeparator = (data[0] & 1) != 0 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Expected expected = expectedFor(text, engine::decimalSeparator);
    std::optional<double> parsed;
    try {
        parsed = engine::parseNumberText(text);
    } catch (const engine::ConversionError& e) {
        if (expected.outcome != Outcome::conversionError) {
            fail("a conversion error for a text the syntax and the extended range accept", text);
        }
        const std::string message =
            "'" + std::string(text) + "' is not a valid floating point value";
        // what() ends at the first NUL, as any C string does.
        if (std::strcmp(message.c_str(), e.what()) != 0) {
            fail("conversion error with another message", text);
        }
    } catch (const engine::OverflowError& e) {
        if (expected.outcome != Outcome::overflowError) {
            fail("an overflow error for a text that is not beyond the doubles", text);
        }
        if (std::strcmp(e.what(), "Floating point overflow") != 0) {
            fail("overflow error with another message", text);
        }
    }
    if (parsed) {
        checkValue(*parsed, expected, text);
    }
    return 0;
}
