#include "files/file_tokens.h"

#include "engine/errors.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace files {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::uint32_t> parseHexDigits(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        if (significant > 0 || digit != 0) {
            if (++significant > 8) {
                return std::nullopt;
            }
        }
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The magnitude, or nothing when it is not all digits or exceeds limit.
std::optional<std::uint32_t> parseDecimalDigits(std::string_view digits, std::uint32_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

// The parts of a value token that passed the syntax check.
struct ValueSyntax {
    bool negative = false;
    std::string_view number; // the token without its sign: digits, point and exponent
    bool anyNonzeroDigit = false;
    // 10^k is the place value of the first nonzero digit; it decides, when the value is beyond
    // a double's range, on which side it lies.
    long firstNonzeroPosition = 0;
    long exponent = 0;
};

std::string_view digitRun(std::string_view token, std::size_t& at) {
    const std::size_t start = at;
    while (at < token.size() && isDigit(token[at])) {
        ++at;
    }
    return token.substr(start, at - start);
}

// Digits, then optionally a point and digits; notes where the first nonzero digit stands.
void scanDigits(std::string_view token, std::size_t& at, ValueSyntax& out) {
    const std::string_view integer = digitRun(token, at);
    std::string_view fraction;
    if (at < token.size() && token[at] == '.') {
        ++at;
        fraction = digitRun(token, at);
    }
    constexpr auto none = std::string_view::npos;
    if (const auto first = integer.find_first_not_of('0'); first != none) {
        out.anyNonzeroDigit = true;
        out.firstNonzeroPosition = static_cast<long>(integer.size() - first) - 1;
    } else if (const auto firstInFraction = fraction.find_first_not_of('0');
               firstInFraction != none) {
        out.anyNonzeroDigit = true;
        out.firstNonzeroPosition = -static_cast<long>(firstInFraction) - 1;
    }
}

// "E" or "e", an optional sign and at least one digit. False when the digits are missing.
bool scanExponent(std::string_view token, std::size_t& at, long& exponent) {
    ++at; // the exponent mark
    bool negative = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
        negative = token[at] == '-';
        ++at;
    }
    const std::string_view digits = digitRun(token, at);
    exponent = 0;
    for (const char c : digits) {
        // Far beyond any double already; the cap keeps the position arithmetic exact.
        if (exponent < 100000) {
            exponent = exponent * 10 + (c - '0');
        }
    }
    if (negative) {
        exponent = -exponent;
    }
    return !digits.empty();
}

std::optional<ValueSyntax> scanValueToken(std::string_view token) {
    ValueSyntax out;
    std::size_t at = 0;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
        out.negative = token[at] == '-';
        ++at;
        if (at == token.size()) {
            return std::nullopt;
        }
    }
    out.number = token.substr(at);
    scanDigits(token, at, out);
    if (at < token.size() && (token[at] == 'E' || token[at] == 'e') &&
        !scanExponent(token, at, out.exponent)) {
        return std::nullopt;
    }
    if (at != token.size()) {
        return std::nullopt;
    }
    return out;
}

std::optional<FileValue> valueOf(const ValueSyntax& syntax) {
    // No digit before the exponent, or only zeros: the exponent changes nothing.
    if (!syntax.anyNonzeroDigit) {
        return FileValue{syntax.negative ? -0.0 : 0.0, false};
    }
    double magnitude = 0.0;
    const char* first = syntax.number.data();
    const char* last = first + syntax.number.size();
    const auto [end, error] = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // from_chars reports both ends of the range alike: a value of 1 or more is too large,
        // a smaller one underflows to zero.
        if (syntax.firstNonzeroPosition + syntax.exponent >= 0) {
            return FileValue{0.0, true};
        }
        magnitude = 0.0;
    } else if (error != std::errc{} || end != last) {
        return std::nullopt; // unreachable for a token that passed the scan
    }
    return FileValue{syntax.negative ? -magnitude : magnitude, false};
}

} // namespace

std::optional<std::int32_t> parseCountToken(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    std::size_t prefix = 0;
    if (!token.empty() && (token.front() == '$' || token.front() == 'x' || token.front() == 'X')) {
        prefix = 1;
    } else if (token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        prefix = 2;
    }
    std::uint32_t bits = 0;
    if (prefix > 0) {
        const auto value = parseHexDigits(token.substr(prefix));
        if (!value) {
            return std::nullopt;
        }
        bits = *value;
    } else {
        const auto value = parseDecimalDigits(token, negative ? 0x80000000u : 0x7fffffffu);
        if (!value) {
            return std::nullopt;
        }
        bits = *value;
    }
    // Negation and the reading of the top bit as a sign are both modulo 2^32, so "-$80000000"
    // stays the most negative value instead of overflowing.
    if (negative) {
        bits = 0u - bits;
    }
    return static_cast<std::int32_t>(bits);
}

std::optional<FileValue> parseValueToken(std::string_view token) {
    const auto syntax = scanValueToken(token);
    if (!syntax) {
        return std::nullopt;
    }
    return valueOf(*syntax);
}

double toDouble(const FileValue& value) {
    if (value.tooLarge) {
        throw engine::OverflowError();
    }
    return value.nearest;
}

} // namespace files
