/*
 * Checks how exact rationals become shown text through showValue, ValueWriter and unicodeText, in
 * the fractions and decimals styles. One table of values is checked twice: directly, and after
 * both parts are multiplied through FLINT by a long integer. The second pass makes the writer
 * reduce the parts itself. Other tests pin half-up rounding at the 15th significant digit, the
 * decimal separator in force, agreement with formatNumber for exact short decimals, and the pieces
 * a ShownValue carries. Each test sets the separator first with DecimalSeparatorGuard, because
 * every expected text depends on it.
 */
#include "engine/flint_integer.h"
#include "engine/number_text.h"
#include "engine/rational.h"
#include "engine/rational_access.h"
#include "engine/steps/value_text.h"
#include "engine/steps/value_text_exact.h"
#include "support/decimal_separator_guard.h"

#include <gtest/gtest.h>

#include <flint/fmpz.h>
#include <random>
#include <string>
#include <vector>

namespace engine::steps {
namespace {

using engine::testing::DecimalSeparatorGuard;

// mantissa · 10^exponent, exactly.
Rational decimal(long mantissa, int exponent) {
    // Builds the value exactly by multiplying |exponent| times by 10 or by 1/10, so decimal(15,
    // -11) is 15/10^11. An exponent of 0 returns the mantissa alone.
    Rational value(mantissa);
    const Rational ten(exponent >= 0 ? 10 : 1, exponent >= 0 ? 1 : 10);
    for (int e = 0; e < (exponent >= 0 ? exponent : -exponent); ++e) {
        value = value * ten;
    }
    return value;
}

// One value with its expected text in each style. Texts use the Unicode minus sign and a leading ≈
// for a rounded value.
struct ValueCase {
    const char* name;
    Rational value;
    const char* fractions; // as unicodeText writes it in each style
    const char* decimals;
};

// Shared by two tests, so any new case must hold both written directly and over a scaled
// denominator. For example, 1/3 reads "1/3" in fractions and "≈0.333333333333333" in decimals,
// rounded to 15 significant digits.
const std::vector<ValueCase> valueCases = {
    {"zero", Rational(), "0", "0"},
    {"integer", Rational(-12), "\u221212", "\u221212"},
    {"half", Rational(1, 2), "1/2", "0.5"},
    {"negative_fraction", Rational(-3, 4), "\u22123/4", "\u22120.75"},
    {"typed_tenth", Rational(1, 10), "1/10", "0.1"},
    {"third", Rational(1, 3), "1/3", "\u22480.333333333333333"},
    {"two_thirds_round_up", Rational(2, 3), "2/3", "\u22480.666666666666667"},
    {"seventh", Rational(1, 7), "1/7", "\u22480.142857142857143"},
    {"six_digit_parts", Rational(-999999, 999998), "\u2212999999/999998",
     "\u2248\u22121.000001000002"},
    {"seven_digit_denominator", Rational(1, 1000001), "1/1000001", "\u22489.99999000001E\u22127"},
    // Beyond six digits a fraction is shown where its text is no longer than the decimal's.
    {"one_over_six_million", Rational(1, 6000000), "1/6000000", "\u22481.66666666666667E\u22127"},
    {"ten_digit_denominator", Rational(7, 3000000000), "7/3000000000",
     "\u22482.33333333333333E\u22129"},
    {"negative_seven_digit_denominator", Rational(-22100, 6284777), "\u221222100/6284777",
     "\u2248\u22120.00351643343908622"},
    {"exact_decimal_longer_than_its_fraction", Rational(1, 1048576), "1/1048576",
     "9.5367431640625E\u22127"},
    {"typed_decimal_shorter_than_its_fraction", Rational(1234567, 10000000), "0.1234567",
     "0.1234567"},
    {"fraction_as_long_as_its_decimal", Rational(12345677, 87654321), "12345677/87654321",
     "\u22480.140845047444951"},
    {"fraction_longer_than_its_decimal", Rational(123456787, 87654321), "\u22481.40845066839318",
     "\u22481.40845066839318"},
    {"one_over_999999", Rational(1, 999999), "1/999999", "\u22481.000001000001E\u22126"},
    {"twenty_characters_as_its_decimal", Rational(12345678, 98765432101), "12345678/98765432101",
     "\u22480.000124999989747172"},
    {"parts_whose_product_passes_2_to_the_63", Rational(99734819, 99982403731),
     "99734819/99982403731", "\u22480.000997523716956574"},
    {"fifteen_digit_denominator_below_one_ten_billionth", Rational(1234, 123456789012347),
     "1234/123456789012347", "\u22489.99540008995849E\u221212"},
    {"sixteen_digit_denominator", Rational(1, 1000000000000001), "1/1000000000000001",
     "\u22489.99999999999999E\u221216"},
    {"sixteen_digit_numerator", Rational(9999999999999999, 7), "9999999999999999/7",
     "\u22481.42857142857143E15"},
    // Rounded values whose fraction is longer than their decimal, and values just beside a
    // short fraction, which an approximation alone cannot tell from it.
    {"rounded_to_one_digit", Rational(3, 10000000000000007), "\u22483E\u221216",
     "\u22483E\u221216"},
    {"fifteen_digit_numerator", Rational(999999999999999, 7), "\u2248142857142857143",
     "\u2248142857142857143"},
    {"just_above_a_third", Rational(1, 3) + decimal(1, -40), "\u22480.333333333333333",
     "\u22480.333333333333333"},
    {"just_below_a_third", Rational(1, 3) - decimal(1, -40), "\u22480.333333333333333",
     "\u22480.333333333333333"},
    {"just_above_a_long_fraction", Rational(12345678, 98765432101) + decimal(1, -45),
     "\u22480.000124999989747172", "\u22480.000124999989747172"},
    {"just_below_a_long_fraction", Rational(12345678, 98765432101) - decimal(1, -45),
     "\u22480.000124999989747172", "\u22480.000124999989747172"},
    {"just_above_parts_past_2_to_the_63", Rational(99734819, 99982403731) + decimal(1, -40),
     "\u22480.000997523716956574", "\u22480.000997523716956574"},
    {"just_below_parts_past_2_to_the_63", Rational(99734819, 99982403731) - decimal(1, -40),
     "\u22480.000997523716956574", "\u22480.000997523716956574"},
    {"a_hair_above_parts_past_2_to_the_63", Rational(99734819, 99982403731) + decimal(1, -70),
     "\u22480.000997523716956574", "\u22480.000997523716956574"},
    {"a_hair_below_parts_past_2_to_the_63", Rational(99734819, 99982403731) - decimal(1, -70),
     "\u22480.000997523716956574", "\u22480.000997523716956574"},
    {"seven_digit_numerator_decimal", Rational(1234567, 1000), "1234.567", "1234.567"},
    {"fifteen_digit_integer", Rational(123456789012345), "123456789012345", "123456789012345"},
    {"sixteen_digit_integer", Rational(1234567890123456), "\u22481.23456789012346E15",
     "\u22481.23456789012346E15"},
    {"ten_to_the_15_is_exact", decimal(1, 15), "1E15", "1E15"},
    {"ten_to_the_20_is_exact", decimal(1, 20), "1E20", "1E20"},
    {"below_the_double_range", decimal(1, -400), "1E\u2212400", "1E\u2212400"},
    {"beyond_the_double_range", decimal(-1, 500), "\u22121E500", "\u22121E500"},
    {"tiny_seventh", Rational(3, 7) * decimal(1, -400), "\u22484.28571428571429E\u2212401",
     "\u22484.28571428571429E\u2212401"},
    {"smallest_positional", decimal(1, -4), "1/10000", "0.0001"},
    {"first_scientific", decimal(9, -5), "9/100000", "9E\u22125"},
    {"fifteen_digit_decimal", decimal(-123456789012345, -20), "\u22121.23456789012345E\u22126",
     "\u22121.23456789012345E\u22126"},
};

TEST(ShownValues, write_each_value_exactly_where_the_style_allows_and_approximately_otherwise) {
    const DecimalSeparatorGuard separator('.');
    for (const ValueCase& c : valueCases) {
        SCOPED_TRACE(c.name);
        // The same value goes through both styles, so one case fixes both texts.
        EXPECT_EQ(unicodeText(showValue(c.value, ValueStyle::fractions)), c.fractions);
        EXPECT_EQ(unicodeText(showValue(c.value, ValueStyle::decimals)), c.decimals);
    }
}

// The rows of the steps keep their entries over a common denominator, not in lowest terms: each
// value with both parts multiplied by a long integer (negative, so both signs change) reads the
// same, with one writer for all of them as a document has.
TEST(ShownValues, write_a_value_over_a_long_common_denominator_as_its_lowest_terms) {
    const DecimalSeparatorGuard separator('.');
    FlintInteger factor;
    // Parses the decimal string in base 10 into the FLINT integer that scales every case.
    fmpz_set_str(factor.get(), "-100000000000000000000000000000000000000000000000007", 10);
    FlintInteger numerator;
    FlintInteger denominator;
    for (const ValueStyle style : {ValueStyle::fractions, ValueStyle::decimals}) {
        // One writer per style is reused for all cases, as a whole document uses a single writer.
        ValueWriter writer(style);
        for (const ValueCase& c : valueCases) {
            SCOPED_TRACE(c.name);
            // The raw FLINT parts reach the writer without going through Rational, so the common
            // factor and the signs are left for the writer to handle.
            fmpz_mul(numerator.get(), RationalAccess::numerator(c.value), factor.get());
            fmpz_mul(denominator.get(), RationalAccess::denominator(c.value), factor.get());
            // The expected text is the one from the direct test: scaling both parts must not
            // change what is shown.
            EXPECT_EQ(unicodeText(writer(numerator.get(), denominator.get())),
                      style == ValueStyle::fractions ? c.fractions : c.decimals);
        }
    }
}

// A value and the one text it must show in the decimals style.
struct RoundingCase {
    const char* name;
    Rational value;
    const char* text; // in the decimals style
};

// Digits 16 onwards half-way, just below or above it, all zeros or all nines: the cases that the
// first approximation leaves to the second and the second to the exact division.
TEST(ShownValues, round_half_up_at_the_15th_digit_from_the_exact_value) {
    const DecimalSeparatorGuard separator('.');
    // Each value is built exactly, so rounding is judged on the rational and not on a double.
    // decimal(1234567890123455, -16) is 0.1234567890123455, half-way at digit 16, and rounds up to
    // ...346. Also, 999999999999999.5 rounds to 1000000000000000, which is written 1E15.
    const std::vector<RoundingCase> cases = {
        {"half_way_rounds_up", decimal(1234567890123455, -16), "\u22480.123456789012346"},
        {"half_way_after_an_even_digit_rounds_up", decimal(1234567890123445, -16),
         "\u22480.123456789012345"},
        {"just_below_half_way", decimal(1234567890123455, -16) - decimal(1, -40),
         "\u22480.123456789012345"},
        {"just_above_half_way", decimal(1234567890123455, -16) + decimal(1, -40),
         "\u22480.123456789012346"},
        {"digits_16_and_17_read_49", decimal(12345678901234549, -17), "\u22480.123456789012345"},
        {"digits_16_and_17_read_50", decimal(12345678901234550, -17) + decimal(1, -36),
         "\u22480.123456789012346"},
        {"digits_16_to_20_read_00010", decimal(1234567890123450001, -19),
         "\u22480.123456789012345"},
        {"just_above_an_exact_decimal", decimal(5, -1) + decimal(1, -40), "\u22480.5"},
        {"just_below_an_exact_decimal", decimal(5, -1) - decimal(1, -40), "\u22480.5"},
        {"nines_carry_to_one", Rational(1) - decimal(5, -16), "\u22481"},
        {"nines_carry_into_the_power_of_ten", decimal(9999999999999995, -1), "\u22481E15"},
        {"half_way_far_below_the_double_range", decimal(1234567890123455, -416),
         "\u22481.23456789012346E\u2212401"},
    };
    // SCOPED_TRACE names the failing case in the test output.
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unicodeText(showValue(c.value, ValueStyle::decimals)), c.text);
    }
}

TEST(ShownValues, use_the_decimal_separator_of_the_moment) {
    // The comma applies to every decimal written while the guard lives.
    const DecimalSeparatorGuard separator(',');
    EXPECT_EQ(unicodeText(showValue(Rational(5, 2), ValueStyle::decimals)), "2,5");
    // 15/10^11 is written as a decimal even in the fractions style, so the separator shows there
    // too. 5/2 stays a fraction, with no separator at all.
    EXPECT_EQ(unicodeText(showValue(decimal(15, -11), ValueStyle::fractions)), "1,5E\u221210");
    EXPECT_EQ(unicodeText(showValue(Rational(5, 2), ValueStyle::fractions)), "5/2");
}

// A decimal of at most 15 significant digits is a double's shortest text, so formatNumber of
// that double writes the same digits, in the same layout, as the exact value.
TEST(ShownValues, lay_out_decimals_as_formatNumber_does) {
    const DecimalSeparatorGuard separator('.');
    std::mt19937_64 random(15);
    for (int trial = 0; trial < 3000; ++trial) {
        // Draws fewer than 10^15 digits, so the mantissa has at most 15 significant digits.
        const auto digits = static_cast<long>(random() % 1'000'000'000'000'000);
        const int exponent = static_cast<int>(random() % 586) - 300; // normal doubles only
        const long mantissa = random() % 2 == 0 ? digits : -digits;
        // Builds a text such as "-123E-45", which parseNumberText turns into the double that
        // formatNumber then writes.
        const std::string text = std::to_string(mantissa) + "E" + std::to_string(exponent);
        SCOPED_TRACE(text);
        std::string expected;
        for (const char c : formatNumber(parseNumberText(text))) {
            // formatNumber writes an ASCII hyphen, while unicodeText writes U+2212, so the
            // expected text swaps one for the other.
            expected += c == '-' ? std::string("\u2212") : std::string(1, c);
        }
        const ShownValue shown = showValue(decimal(mantissa, exponent), ValueStyle::decimals);
        // A decimal of at most 15 digits is exact, so it must never carry the ≈ mark.
        EXPECT_FALSE(shown.approximate);
        EXPECT_EQ(unicodeText(shown), expected);
    }
}

TEST(ShownValues, give_the_pieces_each_form_writes) {
    const DecimalSeparatorGuard separator('.');
    // The sign is kept in its own flag: digits holds the numerator 7 without its minus, and
    // denominator holds 4.
    const ShownValue fraction = showValue(Rational(-7, 4), ValueStyle::fractions);
    EXPECT_EQ(fraction.shape, ShownValue::Shape::fraction);
    EXPECT_TRUE(fraction.negative);
    EXPECT_EQ(fraction.digits, "7");
    EXPECT_EQ(fraction.denominator, "4");
    EXPECT_FALSE(fraction.powerOfTen.has_value());
    // -1/3 · 10^-304 is -3.333… · 10^-305. It is too long to show as a fraction, so it is rounded
    // to 15 significant digits, with the power of ten stored apart from the digits.
    const ShownValue scientific =
        showValue(Rational(-1, 3) * decimal(1, -304), ValueStyle::fractions);
    EXPECT_EQ(scientific.shape, ShownValue::Shape::decimal);
    EXPECT_TRUE(scientific.approximate);
    EXPECT_EQ(scientific.digits, "3.33333333333333");
    EXPECT_EQ(scientific.powerOfTen, -305);
}

} // namespace
} // namespace engine::steps
