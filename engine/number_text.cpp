#include "engine/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace engine {

char decimalSeparator = '.';

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The pieces of a number text that passed the syntax check. The value is
// ±digits × 10^(exponent − fractionDigits), where digits are the integer digits followed by
// the fraction digits, read as one decimal integer.
struct NumberSyntax {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;
};

// Exponent digits are read only while the value so far is below this, so a huge exponent stops
// early and its remaining digits make the text invalid.
constexpr int exponentReadLimit = 500;

bool scanNumber(std::string_view text, NumberSyntax& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipSpaces = [&] {
        while (i < n && text[i] == ' ') {
            ++i;
        }
    };
    auto digitRun = [&] {
        const std::size_t start = i;
        while (i < n && isDigit(text[i])) {
            ++i;
        }
        return text.substr(start, i - start);
    };

    skipSpaces();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    out.integerDigits = digitRun();
    bool hasSeparator = false;
    if (i < n && text[i] == decimalSeparator) {
        hasSeparator = true;
        ++i;
        out.fractionDigits = digitRun();
    }
    if (out.integerDigits.empty() && !hasSeparator) {
        return false;
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        int exponent = 0;
        while (i < n && isDigit(text[i]) && exponent < exponentReadLimit) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        out.exponent = exponentNegative ? -exponent : exponent;
    }
    skipSpaces();
    return i == n;
}

// Significant digits of the integer N, spread over the integer and fraction runs, without
// copying them: leading zeros are skipped, trailing zeros are counted apart so that 1000
// reaches the fast path as 1 × 10^3.
struct Significand {
    std::string_view head; // part of the integer digits, starting at the first non-zero digit
    std::string_view tail; // part of the fraction digits
    std::int64_t trailingZeros = 0;
    std::int64_t digitCount() const {
        return static_cast<std::int64_t>(head.size() + tail.size()) + trailingZeros;
    }
    bool isZero() const { return head.empty() && tail.empty(); }
};

Significand significandOf(const NumberSyntax& number) {
    constexpr auto none = std::string_view::npos;
    std::string_view integer = number.integerDigits;
    std::string_view fraction = number.fractionDigits;

    if (const auto first = integer.find_first_not_of('0'); first != none) {
        integer = integer.substr(first);
    } else {
        integer = {};
        const auto firstInFraction = fraction.find_first_not_of('0');
        fraction = firstInFraction == none ? std::string_view{} : fraction.substr(firstInFraction);
    }

    Significand s;
    if (const auto last = fraction.find_last_not_of('0'); last != none) {
        s.trailingZeros = static_cast<std::int64_t>(fraction.size() - last - 1);
        fraction = fraction.substr(0, last + 1);
    } else if (const auto lastInInteger = integer.find_last_not_of('0'); lastInInteger != none) {
        s.trailingZeros =
            static_cast<std::int64_t>(fraction.size() + integer.size() - lastInInteger - 1);
        fraction = {};
        integer = integer.substr(0, lastInInteger + 1);
    } else {
        integer = {};
        fraction = {};
    }
    s.head = integer;
    s.tail = fraction;
    return s;
}

// The significand's digits followed by "e<power>": text that the standard conversions read
// without any locale.
std::string scientificText(const Significand& s, std::int64_t power) {
    std::string text;
    text.reserve(s.head.size() + s.tail.size() + 24);
    text.append(s.head).append(s.tail);
    text += 'e';
    text += std::to_string(power);
    return text;
}

bool exceedsExtendedRange(const std::string& text) {
    return std::isinf(std::strtold(text.c_str(), nullptr));
}

// Exact when the significand and the power of ten are both exact doubles: one correctly
// rounded operation (Clinger's fast path).
bool tryFastValue(const Significand& s, std::int64_t power, double& value) {
    constexpr std::int64_t maxExactDigits = 15;
    constexpr std::int64_t maxExactPower = 22;
    if (static_cast<std::int64_t>(s.head.size() + s.tail.size()) > maxExactDigits ||
        power < -maxExactPower || power > maxExactPower) {
        return false;
    }
    std::uint64_t n = 0;
    for (char c : s.head) {
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    for (char c : s.tail) {
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    static constexpr std::array<double, maxExactPower + 1> powers = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const auto mantissa = static_cast<double>(n);
    value = power >= 0 ? mantissa * powers[static_cast<std::size_t>(power)]
                       : mantissa / powers[static_cast<std::size_t>(-power)];
    return true;
}

// The extended format's largest finite value is about 1.19 × 10^4932.
constexpr std::int64_t extendedDecimalDigits = 4933;
// Any value below 10^-400 is far below half the smallest subnormal double.
constexpr std::int64_t belowEverySubnormal = -400;
// Any value of 10^310 or more is far beyond the largest double.
constexpr std::int64_t beyondEveryDouble = 310;

double magnitudeOf(std::string_view original, const NumberSyntax& number) {
    const Significand s = significandOf(number);
    if (s.isZero()) {
        return 0.0;
    }
    // N itself, trailing zeros included, must fit the extended range.
    const std::int64_t nDigits = s.digitCount();
    if (nDigits > extendedDecimalDigits) {
        throw ConversionError(original);
    }
    const std::int64_t power =
        number.exponent - static_cast<std::int64_t>(number.fractionDigits.size()) + s.trailingZeros;
    if (nDigits == extendedDecimalDigits &&
        exceedsExtendedRange(scientificText(s, s.trailingZeros))) {
        throw ConversionError(original);
    }

    double value = 0.0;
    if (tryFastValue(s, power, value)) {
        return value;
    }
    // The value lies in [10^(magnitude-1), 10^magnitude).
    const std::int64_t magnitude = static_cast<std::int64_t>(s.head.size() + s.tail.size()) + power;
    if (magnitude < belowEverySubnormal) {
        return 0.0;
    }
    const std::string text = scientificText(s, power);
    if (magnitude >= beyondEveryDouble) {
        if (magnitude > extendedDecimalDigits ||
            (magnitude >= extendedDecimalDigits - 1 && exceedsExtendedRange(text))) {
            throw ConversionError(original);
        }
        throw OverflowError();
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (magnitude > 0) {
            throw OverflowError();
        }
        return 0.0;
    }
    return value;
}

} // namespace

double parseNumberText(std::string_view text) {
    NumberSyntax number;
    if (!scanNumber(text, number)) {
        throw ConversionError(text);
    }
    const double magnitude = magnitudeOf(text, number);
    return number.negative ? -magnitude : magnitude;
}

namespace {

constexpr int shownDigits = 15;
// The magnitude is first rounded to this many digits, then those are cut to shownDigits by
// looking at the next digit alone; the two steps can differ from one direct rounding.
constexpr int intermediateDigits = 18;

// A digit string D without trailing zeros and the exponent E with magnitude = 0.D × 10^E.
struct Decimal {
    std::array<char, intermediateDigits> digits{};
    int count = 0;
    int exponent = 0;
};

Decimal decimalOf(double magnitude) {
    Decimal d;
    constexpr double exactIntegerLimit = 1e15;
    if (magnitude < exactIntegerLimit && magnitude == std::floor(magnitude)) {
        // Whole numbers with at most 15 digits are already exact.
        auto n = static_cast<std::uint64_t>(magnitude);
        char reversed[shownDigits];
        int length = 0;
        while (n != 0) {
            reversed[length++] = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        d.exponent = length;
        for (int i = 0; i < length; ++i) {
            d.digits[static_cast<std::size_t>(i)] = reversed[length - 1 - i];
        }
        d.count = length;
    } else {
        // "d.ddddddddddddddddde±x": 18 digits rounded to nearest, ties to even.
        char text[40];
        const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                          std::chars_format::scientific, intermediateDigits - 1);
        int exponent = 0;
        const char* e = text + 2 + (intermediateDigits - 1);
        std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), result.ptr, exponent);
        d.exponent = exponent + 1;
        d.digits[0] = text[0];
        for (int i = 1; i < intermediateDigits; ++i) {
            d.digits[static_cast<std::size_t>(i)] = text[i + 1];
        }
        d.count = shownDigits;
        if (d.digits[shownDigits] >= '5') {
            int i = shownDigits - 1;
            while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
                d.digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i < 0) {
                d.digits[0] = '1';
                d.count = 1;
                d.exponent += 1;
            } else {
                ++d.digits[static_cast<std::size_t>(i)];
            }
        }
    }
    while (d.count > 1 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') {
        --d.count;
    }
    return d;
}

} // namespace

std::string formatNumber(double value) {
    if (value == 0.0) {
        return "0";
    }
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    const Decimal d = decimalOf(std::fabs(value));
    const std::string_view digits(d.digits.data(), static_cast<std::size_t>(d.count));

    std::string text;
    text.reserve(24);
    if (value < 0) {
        text += '-';
    }
    constexpr int lowestPositional = -3;
    if (d.exponent > shownDigits || d.exponent < lowestPositional) {
        text += digits[0];
        if (digits.size() > 1) {
            text += decimalSeparator;
            text.append(digits.substr(1));
        }
        text += 'E';
        text += formatInteger(d.exponent - 1);
    } else if (d.exponent >= 1) {
        const auto integerDigits = static_cast<std::size_t>(d.exponent);
        if (digits.size() <= integerDigits) {
            text.append(digits);
            text.append(integerDigits - digits.size(), '0');
        } else {
            text.append(digits.substr(0, integerDigits));
            text += decimalSeparator;
            text.append(digits.substr(integerDigits));
        }
    } else {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-d.exponent), '0');
        text.append(digits);
    }
    return text;
}

std::string formatInteger(std::int32_t value) {
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace engine
