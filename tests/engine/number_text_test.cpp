/*
 * Tests the engine's number texts: formatNumber writes a double as at most 15 significant digits
 * with the current decimal separator, parseNumberText reads a text back, and formatInteger writes
 * an int32. Fixed tables run under a DecimalSeparatorGuard set to '.' or ','. Parse failures are
 * split by exception type, OverflowError or ConversionError, and each message is checked.
 * Randomized tests then compare formatNumber with referenceFormat, which is built on printf's 18
 * significant digits, and compare parseNumberText with C's strtod, both on random texts and on
 * texts that formatNumber itself wrote, whose reformatting must not change.
 */
#include "engine/number_text.h"
#include "support/decimal_separator_guard.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <variant>

namespace {

using engine::formatInteger;
using engine::formatNumber;
using engine::parseNumberText;

using engine::testing::DecimalSeparatorGuard;

// Shorthands for the double range limits used in the table cases.
constexpr double dblMax = std::numeric_limits<double>::max();
constexpr double dblTrueMin = std::numeric_limits<double>::denorm_min();
constexpr double inf = std::numeric_limits<double>::infinity();

// separator is the decimal separator active while the case is formatted, and expected is the exact
// text.
struct FormatCase {
    const char* name;
    double value;
    char separator;
    const char* expected;
};

// Positional notation is expected from 0.0001 up to values below 1E15, and scientific notation
// outside that, for example 0.00009 as "9E-5" and 1E15 as "1E15".
const FormatCase formatCases[] = {
    {"zero", 0.0, '.', "0"},
    {"negative_zero_has_no_sign", -0.0, '.', "0"},
    {"one", 1.0, '.', "1"},
    {"negative_half_step", -2.5, '.', "-2.5"},
    {"hundred", 100.0, '.', "100"},
    {"short_decimal", 12345.678, '.', "12345.678"},
    {"one_third", 1.0 / 3.0, '.', "0.333333333333333"},
    {"minus_one_third", -1.0 / 3.0, '.', "-0.333333333333333"},
    {"two_thirds_rounds_up", 2.0 / 3.0, '.', "0.666666666666667"},
    {"one_seventh", 1.0 / 7.0, '.', "0.142857142857143"},
    {"noise_beyond_15_digits_disappears", 0.1 + 0.2, '.', "0.3"},
    {"smallest_positional", 0.0001, '.', "0.0001"},
    {"below_positional", 0.00009, '.', "9E-5"},
    {"ten_to_minus_5", 0.00001, '.', "1E-5"},
    {"ten_to_minus_6", 0.000001, '.', "1E-6"},
    {"small_scientific", 1.5e-10, '.', "1.5E-10"},
    {"fifteen_digits_rounded", 1.234567890123456e14, '.', "123456789012346"},
    {"rounding_up_switches_to_scientific", 9.999999999999999e14, '.', "1E15"},
    {"ten_to_15", 1e15, '.', "1E15"},
    {"ten_to_14_is_positional", 1e14, '.', "100000000000000"},
    {"two_to_53", 9007199254740992.0, '.', "9.00719925474099E15"},
    {"ten_to_20", 1e20, '.', "1E20"},
    {"largest_double", dblMax, '.', "1.79769313486232E308"},
    {"largest_negative_double", -dblMax, '.', "-1.79769313486232E308"},
    {"near_largest_rounds_up", 1.7976931348623151e308, '.', "1.79769313486232E308"},
    {"smallest_subnormal", dblTrueMin, '.', "4.94065645841247E-324"},
    {"subnormal", 1e-310, '.', "9.99999999999997E-311"},
    {"positive_infinity", inf, '.', "INF"},
    {"negative_infinity", -inf, '.', "-INF"},
    {"nan_has_no_sign", std::numeric_limits<double>::quiet_NaN(), '.', "NAN"},
    {"negative_nan_has_no_sign", -std::numeric_limits<double>::quiet_NaN(), '.', "NAN"},
    {"comma_separator", -2.5, ',', "-2,5"},
    {"comma_in_scientific", 1.5e-10, ',', "1,5E-10"},
    {"whole_number_padded_with_zeros", 1200.0, '.', "1200"},
    {"carry_through_nines", 0.99999999999999994, '.', "1"},
    {"carry_into_scientific_exponent", 9.9999999999999995e-5, '.', "0.0001"},
    // 0.12345678901237649993...: 18 digits end in 500, so the 15 round up, unlike one rounding.
    {"rounds_twice_first_to_18_digits", 0x1.f9add3746ff0cp-4, '.', "0.123456789012377"},
    {"integer_with_more_than_15_digits", 123456789012345678.0, '.', "1.23456789012346E17"},
    {"big_integer_below_10_to_15", 999999999999999.0, '.', "999999999999999"},
    {"exponent_without_plus_or_padding", 1e100, '.', "1E100"},
    {"fraction_with_integer_part", -1234.5678, ',', "-1234,5678"},
};

// Prints the case name instead of the struct's bytes in gtest output.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class FormatNumberTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTable, writes_the_expected_text) {
    const FormatCase& c = GetParam();
    // The guard is built with the case's separator before formatting, so formatNumber sees that
    // separator.
    const DecimalSeparatorGuard separator(c.separator);
    EXPECT_EQ(formatNumber(c.value), c.expected);
}

// Each table row becomes a test named after its name field.
INSTANTIATE_TEST_SUITE_P(Doubles, FormatNumberTable, testing::ValuesIn(formatCases),
                         test_names::byName);

// What a parse gives: a value, or an exception's type and message.
struct Overflow {};
// Overflow expects OverflowError and Rejected expects ConversionError, as the dispatch in the test
// below checks.
struct Rejected {};
using ParseOutcome = std::variant<double, Overflow, Rejected>;

// text is parsed with separator active, and expected holds either the exact double or the kind of
// error.
struct ParseCase {
    const char* name;
    std::string text;
    char separator;
    ParseOutcome expected;
};

// "1" followed by these zeros is 10^4932, a text of 4933 digits.
const std::string zeros4932(4932, '0');

const ParseCase parseCases[] = {
    {"plain_integer", "42", '.', 42.0},
    {"spaces_around_are_ignored", "  7 ", '.', 7.0},
    {"signs", "-3.25", '.', -3.25},
    {"plus_sign", "+3.25", '.', 3.25},
    {"empty_text", "", '.', Rejected{}},
    {"only_spaces", "   ", '.', Rejected{}},
    {"space_inside_number", "1 000", '.', Rejected{}},
    {"space_after_sign", "- 5", '.', Rejected{}},
    {"space_before_exponent", "1 E5", '.', Rejected{}},
    {"trailing_tab", "1\t", '.', Rejected{}},
    {"leading_tab", "\t1", '.', Rejected{}},
    {"sign_alone_plus", "+", '.', Rejected{}},
    {"sign_alone_minus", "-", '.', Rejected{}},
    {"two_signs", "+-1", '.', Rejected{}},
    {"exponent_without_number", "E5", '.', Rejected{}},
    {"letters", "abc", '.', Rejected{}},
    {"second_separator", "1.2.3", '.', Rejected{}},
    {"hexadecimal_is_not_a_number", "0x10", '.', Rejected{}},
    {"infinity_text_is_not_a_number", "INF", '.', Rejected{}},
    {"separator_alone", ".", '.', 0.0},
    {"trailing_separator", "5.", '.', 5.0},
    {"leading_separator", ".5", '.', 0.5},
    {"separator_and_exponent", ".E5", '.', 0.0},
    {"exponent_letter_alone", "7e", '.', 7.0},
    {"exponent_sign_alone", "7E+", '.', 7.0},
    {"exponent_minus_alone", "7e-", '.', 7.0},
    {"leading_zeros", "007", '.', 7.0},
    {"leading_zeros_in_exponent", "1E0000005", '.', 1e5},
    {"trailing_zeros", "2.50", '.', 2.5},
    {"explicit_exponent_zero", "2.5E0", '.', 2.5},
    {"negative_exponent", "15e-1", '.', 1.5},
    {"comma_rejected_with_point", "1,5", '.', Rejected{}},
    {"comma_accepted_with_comma", "1,5", ',', 1.5},
    {"point_rejected_with_comma", "2.5", ',', Rejected{}},
    {"comma_is_no_grouping", "1,000", ',', 1.0},
    {"exponent_499_read_whole", "1E499", '.', Overflow{}},
    {"exponent_4000_read_whole", "1E4000", '.', Overflow{}},
    {"exponent_5000_stops_early", "1E5000", '.', Rejected{}},
    {"negative_exponent_5000_stops_early", "1E-5000", '.', Rejected{}},
    {"beyond_double_within_extended", "1E400", '.', Overflow{}},
    {"beyond_double", "1E309", '.', Overflow{}},
    {"beyond_extended", "1E4933", '.', Rejected{}},
    {"just_within_extended", "1.1E4932", '.', Overflow{}},
    {"just_beyond_extended", "1.2E4932", '.', Rejected{}},
    {"negative_beyond_double", "-1E400", '.', Overflow{}},
    {"underflow_to_zero", "1E-400", '.', 0.0},
    {"underflow_to_subnormal", "1E-310", '.', 1e-310},
    {"formatted_largest_double_overflows", "1.79769313486232E308", '.', Overflow{}},
    {"formatted_negative_largest_double_overflows", "-1.79769313486232E308", '.', Overflow{}},
    {"largest_double", "1.7976931348623157E308", '.', dblMax},
    {"many_digits_rounded_correctly", "3.14159265358979323846264338327950288", '.',
     std::numbers::pi},
    {"n_huge_but_value_small", "1" + std::string(400, '0') + "E-400", '.', 1.0},
    {"n_at_extended_limit", "1" + zeros4932, '.', Overflow{}},
    {"n_beyond_extended_limit", "1" + zeros4932 + "0E-4000", '.', Rejected{}},
    {"thousands_of_leading_zeros", std::string(5000, '0') + "12", '.', 12.0},
    {"value_far_below_every_subnormal", "0." + std::string(6000, '0') + "1", '.', 0.0},
    {"zero_with_huge_exponent", "0E499", '.', 0.0},
    {"zero_with_a_digit_left_over_in_its_exponent", "0E5000", '.', Rejected{}},
    {"just_below_half_the_smallest_subnormal", "2.4703282292062327e-324", '.', 0.0},
    {"just_above_half_the_smallest_subnormal", "2.4703282292062328e-324", '.', dblTrueMin},
    {"n_of_4933_digits_just_above_the_extended_maximum",
     "11897314953572317651" + std::string(4913, '0') + "E-4932", '.', Rejected{}},
    {"n_of_4933_digits_just_below_the_extended_maximum",
     "11897314953572317649" + std::string(4913, '0') + "E-4932", '.', 1.1897314953572317649},
    {"zero_fraction_digits", "12.000", '.', 12.0},
};

// Prints the case name instead of the struct's bytes in gtest output.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseNumberTextTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTextTable, gives_the_expected_value_or_error) {
    const ParseCase& c = GetParam();
    const DecimalSeparatorGuard separator(c.separator);
    // Exact == comparison. It cannot tell 0.0 from -0.0, which is why the sign of "-." is checked
    // in a separate test.
    if (const double* expected = std::get_if<double>(&c.expected)) {
        EXPECT_EQ(parseNumberText(c.text), *expected);
    } else if (std::holds_alternative<Overflow>(c.expected)) {
        try {
            parseNumberText(c.text);
            // ADD_FAILURE records the missing exception without leaving the test, so the remaining
            // checks still run.
            ADD_FAILURE() << "no error";
        } catch (const engine::OverflowError& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    } else {
        try {
            parseNumberText(c.text);
            ADD_FAILURE() << "no error";
        } catch (const engine::ConversionError& e) {
            // The message quotes the text exactly as given, surrounding spaces included.
            EXPECT_EQ(e.what(), "'" + c.text + "' is not a valid floating point value");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberTextTable, testing::ValuesIn(parseCases),
                         test_names::byName);

// A sign with only a separator reads as zero carrying the sign bit, yet formatNumber writes it as
// "0", with no sign.
TEST(ParseNumberText, minus_separator_alone_is_negative_zero) {
    const double value = parseNumberText("-.");
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(std::signbit(value));
    EXPECT_EQ(formatNumber(value), "0");
}

// The leading and trailing spaces stay in the quoted text of the message.
TEST(ParseNumberText, rejection_quotes_the_text_with_its_spaces) {
    try {
        parseNumberText(" 1 2 ");
        FAIL() << "no error";
    } catch (const engine::ConversionError& e) {
        EXPECT_STREQ(e.what(), "' 1 2 ' is not a valid floating point value");
    }
}

// Written under '.', "2.5" is rejected once ',' is in force, while text written under ',' reads
// back to 2.5. Each call uses the separator active at that moment.
TEST(ParseNumberText, separator_change_affects_the_next_parse) {
    const std::string written = formatNumber(2.5);
    const DecimalSeparatorGuard comma(',');
    EXPECT_THROW(parseNumberText(written), engine::ConversionError);
    EXPECT_EQ(formatNumber(2.5), "2,5");
    EXPECT_EQ(parseNumberText(formatNumber(2.5)), 2.5);
}

TEST(FormatInteger, writes_plain_decimal) {
    // -2147483647 - 1 keeps the expression an int, whereas the literal 2147483648 does not fit
    // int.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {-12, "-12"},
        {20, "20"},
        {2147483647, "2147483647"},
        {-2147483647 - 1, "-2147483648"},
    };
    // Covers zero, signs, two digits with a trailing zero, and both int32 extremes.
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(formatInteger(value), expected);
    }
}

// Random doubles spread over the whole range, subnormals included: a random bit pattern.
double randomFiniteDouble(std::mt19937_64& random) {
    // Bit patterns whose exponent bits are all ones are infinities or NaNs, about 1 draw in 2048;
    // those are redrawn until a finite value comes up.
    for (;;) {
        const std::uint64_t bits = random();
        double value;
        // memcpy reinterprets the 64 bits as a double without breaking aliasing rules.
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            return value;
        }
    }
}

// An independent statement of the formatting rule, built on printf's exact 18 digits.
std::string referenceFormat(double value, char separator) {
    // Both zeros return "0", matching the unsigned negative zero in the table.
    if (value == 0) {
        return "0";
    }
    char buffer[64];
    // "%.17e" gives one digit, a point, 17 more digits and an exponent: 18 significant digits of
    // the magnitude, already rounded by printf.
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
    // buffer[1] is the point, so digits holds the 18 significant digits with no separator.
    std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
    // The exponent is shifted so that value = 0.digits * 10^exponent: 12345.678 prints as
    // 1.2345678e+04, giving exponent 5.
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    std::string kept = digits.substr(0, 15);
    // The 16th of the 18 digits decides rounding half up. This second rounding is what the table's
    // rounds_twice case expects.
    if (digits[15] >= '5') {
        int i = 14;
        // Trailing nines of the 15 kept digits turn into zeros as the carry moves left.
        while (i >= 0 && kept[i] == '9') {
            kept[i--] = '0';
        }
        // Fifteen nines rounded up become "1" with the exponent raised: 0.99999999999999994 has
        // exponent 0 and ends as "1" with exponent 1.
        if (i < 0) {
            kept = "1";
            ++exponent;
        } else {
            ++kept[i];
        }
    }
    // Trailing zeros are dropped so that 1200 keeps "12", and at least one digit always stays.
    while (kept.size() > 1 && kept.back() == '0') {
        kept.pop_back();
    }
    std::string text = value < 0 ? "-" : "";
    // Scientific notation is used for values of 1E15 and up (exponent above 15) and below 0.0001
    // (exponent below -3). 0.0001 has exponent -3 and stays positional.
    if (exponent > 15 || exponent < -3) {
        text += kept.substr(0, 1);
        if (kept.size() > 1) {
            text += separator + kept.substr(1);
        }
        // The written exponent is one less, for the single digit before the separator: 1.5E-10 has
        // exponent -9 and writes E-10.
        return text + "E" + std::to_string(exponent - 1);
    }
    if (exponent >= 1) {
        // Whole numbers are padded with zeros: "12" with exponent 4 gives "1200".
        if (kept.size() <= static_cast<std::size_t>(exponent)) {
            return text + kept + std::string(exponent - kept.size(), '0');
        }
        // The first exponent digits form the integer part, and the rest follow the separator.
        return text + kept.substr(0, exponent) + separator + kept.substr(exponent);
    }
    // Values below 1 get "0", the separator, then -exponent zeros: "1" with exponent -3 gives
    // "0.0001".
    return text + "0" + separator + std::string(-exponent, '0') + kept;
}

TEST(FormatNumber, agrees_with_printf_digits_over_the_whole_range) {
    // A fixed seed keeps the 200000 bit patterns per separator the same on every run.
    std::mt19937_64 random(20261216);
    for (char separator : {'.', ','}) {
        const DecimalSeparatorGuard scope(separator);
        for (int i = 0; i < 200000; ++i) {
            const double value = randomFiniteDouble(random);
            // The value is printed in hexadecimal, so a failure shows the exact double.
            ASSERT_EQ(formatNumber(value), referenceFormat(value, separator))
                << std::hexfloat << value;
        }
    }
}

TEST(FormatNumber, agrees_with_printf_digits_on_short_decimals_and_integers) {
    // Values a user types are mostly short: these are where ties and carries happen.
    std::mt19937_64 random(7);
    // Up to 16-digit integers scaled by 10^-20 to 10^20: short values near rounding ties and
    // carries, unlike random bit patterns.
    std::uniform_int_distribution<std::int64_t> mantissa(-9999999999999999, 9999999999999999);
    std::uniform_int_distribution<int> scale(-20, 20);
    for (int i = 0; i < 200000; ++i) {
        const double value = static_cast<double>(mantissa(random)) * std::pow(10.0, scale(random));
        ASSERT_EQ(formatNumber(value), referenceFormat(value, '.')) << std::hexfloat << value;
    }
}

// Every finite text formatNumber writes reads back as the value rounded to 15 digits: the
// reading is what C's strtod gives for the same digits, and formatting it again changes nothing.
TEST(RoundTrip, formatted_text_parses_back_to_the_value_rounded_to_15_digits) {
    std::mt19937_64 random(42);
    for (char separator : {'.', ','}) {
        const DecimalSeparatorGuard scope(separator);
        for (int i = 0; i < 200000; ++i) {
            const double value = randomFiniteDouble(random);
            // Values above this are written as 1.79769313486232E308, which the table shows reads
            // as an overflow.
            if (std::fabs(value) > 1.7976931348623151e308) {
                continue; // written rounded up beyond the double range
            }
            const std::string text = formatNumber(value);
            const double back = parseNumberText(text);
            // strtod is given the same text with a point in place of the current separator.
            std::string cText = text;
            if (const auto at = cText.find(separator); at != std::string::npos) {
                cText[at] = '.';
            }
            // The parse must equal strtod's reading of the same digits.
            ASSERT_EQ(back, std::strtod(cText.c_str(), nullptr)) << text;
            // Formatting the parsed value must give back the same text.
            ASSERT_EQ(formatNumber(back), text) << std::hexfloat << value;
        }
    }
}

// A random text that the syntax accepts, with the parts a user might type.
std::string randomNumberText(std::mt19937_64& random) {
    // chance(p) is true in about p percent of draws.
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    // A run of 0 to most random digits. An empty run can happen.
    auto digits = [&](int most) {
        std::string run(random() % static_cast<unsigned>(most + 1), '0');
        for (char& c : run) {
            c = static_cast<char>('0' + random() % 10);
        }
        return run;
    };
    std::string text;
    if (chance(30)) {
        text += chance(50) ? '-' : '+';
    }
    // Mostly up to 12 integer digits, and sometimes up to 40, which exceeds double precision and
    // needs correct rounding.
    std::string integer = digits(chance(10) ? 40 : 12);
    std::string fraction;
    const bool separator = chance(60);
    if (separator) {
        fraction = digits(chance(10) ? 40 : 10);
    }
    // With no integer digits and no separator the text would be empty or a bare sign, so a "0" is
    // put in. A bare separator with empty digits stays, since the table reads "." as 0.
    if (integer.empty() && !separator) {
        integer = "0";
    }
    text += integer;
    if (separator) {
        text += '.' + fraction;
    }
    if (chance(40)) {
        text += chance(50) ? 'e' : 'E';
        if (chance(50)) {
            text += chance(50) ? '-' : '+';
        }
        // The exponent goes from 0 to 329, so it can overflow or underflow the double range, and
        // digits always follow the exponent letter and sign.
        text += std::to_string(random() % 330);
    }
    return text;
}

TEST(ParseNumberText, random_texts_read_as_the_correctly_rounded_value) {
    std::mt19937_64 random(1234);
    for (int i = 0; i < 200000; ++i) {
        const std::string text = randomNumberText(random);
        // strtod gives the correctly rounded reference. An infinite result marks a text beyond the
        // double range.
        const double expected = std::strtod(text.c_str(), nullptr);
        if (std::isinf(expected)) {
            // Beyond the range, parseNumberText must throw OverflowError instead of returning
            // infinity.
            ASSERT_THROW(parseNumberText(text), engine::OverflowError) << text;
        } else {
            ASSERT_EQ(parseNumberText(text), expected) << text;
        }
    }
}

} // namespace
