#include "engine/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace engine {

char decimalSeparator = '.';

namespace {

// What formatNumber writes, in one place (with shownDigits, in number_text.h); every buffer and
// limit below is derived from these.
//
// The magnitude is first rounded to this many digits, then those are cut to shownDigits by
// looking at the next digit alone; the two steps can differ from one direct rounding.
constexpr int intermediateDigits = 18;
// With the rounded magnitude written 0.D × 10^E, an E in this range is written positionally
// (0.0001 up to, not including, 10^15) and any other in scientific form.
constexpr int lowestPositionalExponent = -3;
constexpr int highestPositionalExponent = 15;

constexpr double powerOfTen(int exponent) {
    double power = 1.0;
    for (int i = 0; i < exponent; ++i) {
        power *= 10.0;
    }
    return power;
}

// Whole numbers below this have at most shownDigits digits and are written without rounding.
constexpr double wholeNumberLimit = powerOfTen(shownDigits);
// Decimal exponents of IEEE doubles run from -324 to 308.
constexpr int doubleExponentDigits = 3;
// The first digit, the point, the other digits, "e", the exponent's sign and its digits.
constexpr std::size_t scientificTextSize = intermediateDigits + 3 + doubleExponentDigits;
// A sign, then the longest of the three forms: digits and a separator; "0.", the zeros before
// the first digit and the digits; the digits, a separator, "E-" and the exponent.
constexpr std::size_t longestNumberText =
    1 +
    std::max({std::max(highestPositionalExponent, shownDigits) + 1,
              2 - lowestPositionalExponent + shownDigits, shownDigits + 3 + doubleExponentDigits});
// A sign and the digits of the most negative value.
constexpr std::size_t integerTextSize = std::numeric_limits<std::int32_t>::digits10 + 2;

// The cut reads the digit after the shown ones, so the first stage must have more digits.
static_assert(shownDigits >= 1 && shownDigits < intermediateDigits);
// A whole number below wholeNumberLimit fits the integer its digits are taken from, and the limit
// itself is exact (powers of ten are exact doubles up to 10^22).
static_assert(shownDigits <= std::numeric_limits<std::uint64_t>::digits10);
static_assert(std::numeric_limits<double>::is_iec559);
static_assert(lowestPositionalExponent <= 0 && highestPositionalExponent >= 1);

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
    // Below 10^15 every integer is an exact double, and so is every power of ten up to 10^22.
    constexpr std::int64_t maxExactDigits = 15;
    constexpr std::int64_t maxExactPower = 22;
    static_assert(powerOfTen(maxExactDigits) <= 0x1p53);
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
    static constexpr auto powers = [] {
        std::array<double, maxExactPower + 1> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            table[i] = powerOfTen(static_cast<int>(i));
        }
        return table;
    }();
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

// A digit string D without trailing zeros and the exponent E with magnitude = 0.D × 10^E.
struct Decimal {
    std::array<char, intermediateDigits> digits{};
    int count = 0;
    int exponent = 0;
};

// Below wholeNumberLimit a whole number has at most shownDigits digits, so both rounding stages
// leave it as it is and its digits can be written directly.
Decimal wholeNumberDecimal(double magnitude) {
    Decimal d;
    auto n = static_cast<std::uint64_t>(magnitude);
    while (n != 0) {
        d.digits[static_cast<std::size_t>(d.count++)] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    std::reverse(d.digits.begin(), d.digits.begin() + d.count);
    d.exponent = d.count;
    return d;
}

// The first stage: intermediateDigits digits, rounded to nearest with ties to even.
Decimal intermediateDecimal(double magnitude) {
    // "d.ddd…de±xx": the first digit, the point, the other digits, then the exponent.
    std::array<char, scientificTextSize> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::scientific, intermediateDigits - 1);
    const char* exponentSign = text.data() + 2 + intermediateDigits;
    int exponent = 0;
    std::from_chars(exponentSign + (*exponentSign == '+' ? 1 : 0), result.ptr, exponent);

    Decimal d;
    d.digits[0] = text[0];
    std::copy_n(text.begin() + 2, intermediateDigits - 1, d.digits.begin() + 1);
    d.count = intermediateDigits;
    d.exponent = exponent + 1;
    return d;
}

// The second stage: keeps shownDigits digits, raised by one in the last place when the next
// digit is 5 or more; a carry out of the first digit leaves the single digit 1.
void cutToShownDigits(Decimal& d) {
    const bool roundUp = d.digits[shownDigits] >= '5';
    d.count = shownDigits;
    if (!roundUp) {
        return;
    }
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

Decimal decimalOf(double magnitude) {
    Decimal d;
    if (magnitude < wholeNumberLimit && magnitude == std::floor(magnitude)) {
        d = wholeNumberDecimal(magnitude);
    } else {
        d = intermediateDecimal(magnitude);
        cutToShownDigits(d);
    }
    while (d.count > 1 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') {
        --d.count;
    }
    return d;
}

void appendSignificand(std::string& text, std::string_view digits) {
    text += digits[0];
    if (digits.size() > 1) {
        text += decimalSeparator;
        text.append(digits.substr(1));
    }
}

void appendPositional(std::string& text, int exponent, std::string_view digits) {
    if (exponent >= 1) {
        const auto integerDigits = static_cast<std::size_t>(exponent);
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
        text.append(static_cast<std::size_t>(-exponent), '0');
        text.append(digits);
    }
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
    text.reserve(longestNumberText);
    if (value < 0) {
        text += '-';
    }
    if (const std::optional<int> power = appendDecimalLayout(text, digits, d.exponent)) {
        text += 'E';
        text += formatInteger(*power);
    }
    return text;
}

std::optional<int> appendDecimalLayout(std::string& text, std::string_view digits, int exponent) {
    if (exponent >= lowestPositionalExponent && exponent <= highestPositionalExponent) {
        appendPositional(text, exponent, digits);
        return std::nullopt;
    }
    appendSignificand(text, digits);
    return exponent - 1;
}

std::string formatInteger(std::int32_t value) {
    std::array<char, integerTextSize> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

} // namespace engine
