// Feeds arbitrary texts to parseNumberText and compares it with a reading of the same text done
// apart from the engine: the syntax read again step by step, and the value worked out exactly,
// then rounded by MPFR. Both must agree on the outcome (a value, the conversion error or the
// overflow error) and on every bit of the value. A value given is also written and read back as
// itself rounded to 15 significant digits, and both errors carry their exact messages.
//
// The same text goes to readCellValue, the cell reader: where parseNumberText reads it, the cell
// reads the same with no exact value; where it refuses a text with one "/", the oracle reads the
// two sides as above, takes their doubles' shortest decimals, divides them exactly with GMP and
// rounds the quotient by MPFR, and the cell must give that exact value and that double, or the
// error the sides or the quotient call for, named by the whole text.

#include "engine/cell_value.h"
#include "engine/errors.h"
#include "engine/number_text.h"
#include "exact_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <gmp.h>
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

// A rational that frees itself.
class Quotient {
public:
    Quotient() { mpq_init(value_); }
    ~Quotient() { mpq_clear(value_); }
    Quotient(const Quotient&) = delete;
    Quotient& operator=(const Quotient&) = delete;
    mpq_ptr get() { return value_; }

private:
    mpq_t value_;
};

// The exact value that the elimination takes a double for: its shortest decimal, as std::to_chars
// writes it ("-1.25e-07").
void shortestDecimalValue(double value, mpq_ptr out) {
    char text[40];
    const char* const end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    std::string digits;
    long fractionDigits = 0;
    bool afterPoint = false;
    const char* p = text;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    for (; *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        digits += *p;
        fractionDigits += afterPoint ? 1 : 0;
    }
    long exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent); // from_chars takes no "+"
    const long power = exponent - fractionDigits;
    mpz_set_str(mpq_numref(out), digits.c_str(), 10);
    mpz_set_ui(mpq_denref(out), 1);
    mpz_t ten;
    mpz_init(ten);
    mpz_ui_pow_ui(ten, 10, static_cast<unsigned long>(power < 0 ? -power : power));
    mpz_mul(power < 0 ? mpq_denref(out) : mpq_numref(out),
            power < 0 ? mpq_denref(out) : mpq_numref(out), ten);
    mpz_clear(ten);
    mpq_canonicalize(out);
    if (negative) {
        mpq_neg(out, out);
    }
}

// The quotient rounded once to the nearest double, ties to even, subnormals included.
oracle::Rounded roundQuotient(mpq_srcptr quotient) {
    const mpfr_exp_t savedMin = mpfr_get_emin();
    const mpfr_exp_t savedMax = mpfr_get_emax();
    mpfr_set_emin(oracle::binary64.minExponent);
    mpfr_set_emax(oracle::binary64.maxExponent);
    mpfr_t x;
    mpfr_init2(x, oracle::binary64.precision);
    int ternary = mpfr_set_q(x, quotient, MPFR_RNDN);
    ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const oracle::Rounded rounded{mpfr_inf_p(x) != 0, mpfr_get_d(x, MPFR_RNDN) + 0.0};
    mpfr_clear(x);
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);
    mpfr_free_cache();
    return rounded;
}

struct CellExpected {
    Outcome outcome = Outcome::value;
    double value = 0.0;
    std::string exact; // the fraction's, as GMP writes it; empty for a number text
};

// The cell's reading of a text that parseNumberText refuses and that holds exactly one "/".
CellExpected expectedFraction(std::string_view text, std::size_t slash, char separator) {
    const Expected sides[2] = {expectedFor(text.substr(0, slash), separator),
                               expectedFor(text.substr(slash + 1), separator)};
    for (const Expected& side : sides) {
        if (side.outcome != Outcome::value) {
            return {side.outcome, 0.0, {}};
        }
    }
    if (sides[1].value == 0.0) {
        return {Outcome::conversionError, 0.0, {}};
    }
    Quotient numerator;
    Quotient denominator;
    shortestDecimalValue(sides[0].value, numerator.get());
    shortestDecimalValue(sides[1].value, denominator.get());
    mpq_div(numerator.get(), numerator.get(), denominator.get());
    const oracle::Rounded nearest = roundQuotient(numerator.get());
    if (nearest.overflow) {
        return {Outcome::overflowError, 0.0, {}};
    }
    char* written = mpq_get_str(nullptr, 10, numerator.get());
    CellExpected expected{Outcome::value, nearest.value, written};
    void (*freeText)(void*, std::size_t) = nullptr;
    mp_get_memory_functions(nullptr, nullptr, &freeText);
    freeText(written, std::strlen(written) + 1);
    return expected;
}

void checkConversionMessage(const char* what, std::string_view text) {
    const std::string message = "'" + std::string(text) + "' is not a valid floating point value";
    // what() ends at the first NUL, as any C string does.
    if (std::strcmp(message.c_str(), what) != 0) {
        fail("conversion error with another message", text);
    }
}

void checkCell(std::string_view text, const Expected& number, char separator) {
    CellExpected expected{number.outcome, number.value, {}};
    const std::size_t slash = text.find('/');
    if (number.outcome == Outcome::conversionError && slash != std::string_view::npos &&
        std::count(text.begin(), text.end(), '/') == 1) {
        expected = expectedFraction(text, slash, separator);
    }
    try {
        const engine::CellValue cell = engine::readCellValue(text);
        if (expected.outcome != Outcome::value) {
            fail("the cell reader gives a value for a text that must fail", text);
        }
        if (std::memcmp(&cell.value, &expected.value, sizeof cell.value) != 0) {
            std::fprintf(stderr, "cell %a, expected %a\n", cell.value, expected.value);
            fail("the cell's double is not the nearest to its exact value", text);
        }
        if (cell.exact.has_value() != !expected.exact.empty() ||
            (cell.exact && cell.exact->toString() != expected.exact)) {
            fail("the cell's exact value is not the quotient of its sides' decimals", text);
        }
    } catch (const engine::ConversionError& e) {
        if (expected.outcome != Outcome::conversionError) {
            fail("the cell reader refuses a text it must read", text);
        }
        checkConversionMessage(e.what(), text);
    } catch (const engine::OverflowError&) {
        if (expected.outcome != Outcome::overflowError) {
            fail("the cell reader overflows on a text that is not beyond the doubles", text);
        }
    }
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
        checkConversionMessage(e.what(), text);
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
    checkCell(text, expected, engine::decimalSeparator);
    return 0;
}
