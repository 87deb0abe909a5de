#include "engine/errors.h"
#include "files/file_tokens.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using files::FileValue;
using files::parseCountToken;
using files::parseValueToken;

// The 32-bit bounds, used for the boundary rows of the count table.
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

struct CountCase {
    const char* name;
    const char* token;
    std::optional<std::int32_t> expected; // nothing: the token is invalid
};

// Hex counts are read as a 32-bit two's-complement pattern: $80000000 reads as int32Min and
// $FFFFFFFF as -1. A minus sign then negates with wraparound, so -$FFFFFFFF gives 1 and -$80000000
// stays int32Min. Hex leading zeros cost nothing, but a ninth significant hex digit is invalid.
// Decimal counts must fit the signed range exactly. A prefix comes after the sign and only once,
// directly before the digits.
const CountCase countCases[] = {
    {"plain_decimal", "3", 3},
    {"plus_sign", "+3", 3},
    {"minus_sign", "-3", -3},
    {"leading_zeros", "0003", 3},
    {"zero", "0", 0},
    {"negative_zero", "-0", 0},
    {"dollar_prefix", "$3", 3},
    {"lower_x_prefix", "x3", 3},
    {"upper_x_prefix", "X3", 3},
    {"zero_x_prefix", "0x3", 3},
    {"zero_upper_x_prefix", "0X3", 3},
    {"hex_letters_lower", "$ff", 255},
    {"hex_letters_upper", "0x1F", 31},
    {"signed_hex", "-$10", -16},
    {"plus_before_hex", "+x14", 20},
    {"hex_leading_zeros_are_free", "$0000000000014", 20},
    {"hex_eight_digits", "$7FFFFFFF", int32Max},
    {"hex_top_bit_is_sign", "$80000000", int32Min},
    {"hex_all_bits_is_minus_one", "$FFFFFFFF", -1},
    {"minus_hex_all_bits_is_one", "-$FFFFFFFF", 1},
    {"minus_most_negative_hex_wraps", "-$80000000", int32Min},
    {"largest_decimal", "2147483647", int32Max},
    {"most_negative_decimal", "-2147483648", int32Min},
    {"decimal_one_beyond_largest", "2147483648", std::nullopt},
    {"decimal_one_beyond_most_negative", "-2147483649", std::nullopt},
    {"decimal_thirty_two_nines", "99999999999999999999999999999999", std::nullopt},
    {"hex_nine_significant_digits", "$100000000", std::nullopt},
    {"point", "3.0", std::nullopt},
    {"exponent", "3e0", std::nullopt},
    {"trailing_letter", "3a", std::nullopt},
    {"sign_alone", "+", std::nullopt},
    {"minus_alone", "-", std::nullopt},
    {"two_signs", "+-3", std::nullopt},
    {"dollar_alone", "$", std::nullopt},
    {"x_alone", "x", std::nullopt},
    {"zero_x_alone", "0x", std::nullopt},
    {"hex_digit_beyond_f", "$G", std::nullopt},
    {"sign_after_prefix", "0x-3", std::nullopt},
    {"prefix_after_zeros", "00x3", std::nullopt},
    {"two_prefixes", "$$3", std::nullopt},
    {"utf8_byte_order_mark",
     "\xEF\xBB\xBF"
     "3",
     std::nullopt},
};

class CountToken : public testing::TestWithParam<CountCase> {};

// An invalid token gives an empty optional, so one comparison of optionals checks both the
// validity and the value.
TEST_P(CountToken, reads_as_its_32_bit_value_or_is_invalid) {
    const CountCase& c = GetParam();
    EXPECT_EQ(parseCountToken(c.token), c.expected);
}

// The name field of each case is handed to test_names::byName for the test's name, so a failure
// points at its row.
INSTANTIATE_TEST_SUITE_P(Tokens, CountToken, testing::ValuesIn(countCases), test_names::byName);

constexpr double dblMax = std::numeric_limits<double>::max();

struct ValueCase {
    const char* name;
    const char* token;
    std::optional<double> expected; // nothing: invalid; infinity: too large for a double
};

// Infinity marks the too-large outcome in the table only; the test checks such a row through the
// tooLarge flag, never by comparing numbers.
constexpr double tooLarge = std::numeric_limits<double>::infinity();

// A bare point or a bare exponent with no digits reads as zero ('.', 'E5', '-e-5'), but a lone 'e'
// or a sign alone is invalid. Rounding goes to the nearest double with ties to even:
// 9007199254740993 lies halfway and gives 9007199254740992. Any digit past the halfway point
// rounds up. A zero mantissa or a huge negative exponent gives 0 whatever the exponent's size. A
// huge positive exponent sets tooLarge for either sign.
const ValueCase valueCases[] = {
    {"integer", "8", 8.0},
    {"negative_integer", "-11", -11.0},
    {"plus_sign", "+2", 2.0},
    {"half", "0.5", 0.5},
    {"no_integer_digits", ".5", 0.5},
    {"no_fraction_digits", "5.", 5.0},
    {"point_alone_is_zero", ".", 0.0},
    {"signed_point_is_zero", "-.", 0.0},
    {"exponent_alone_is_zero", "E5", 0.0},
    {"signed_exponent_alone_is_zero", "-e-5", 0.0},
    {"point_and_exponent_is_zero", ".E5", 0.0},
    {"exponent", "1E2", 100.0},
    {"exponent_with_plus", "1e+2", 100.0},
    {"negative_exponent", "2.5e-3", 0.0025},
    {"fraction_and_exponent", "-.5e1", -5.0},
    {"one_tenth_nearest_double", "0.1", 0.1},
    {"tie_rounds_to_even", "9007199254740993", 9007199254740992.0},
    {"just_above_tie_rounds_up", "9007199254740993.0000000001", 9007199254740994.0},
    {"thirty_digits", "123456789012345678901234567890", 1.2345678901234568e29},
    {"zeros_before_the_first_digit", "0.0000000001e310", 1e300},
    {"largest_double", "1.7976931348623157e308", dblMax},
    {"beyond_largest_double", "1.7976931348623159e308", tooLarge},
    {"ten_to_400", "1e400", tooLarge},
    {"minus_ten_to_400", "-1e400", tooLarge},
    {"many_zeros_then_huge_exponent", "0.000001e400", tooLarge},
    {"exponent_beyond_any_range", "1e99999999999999999999999999999", tooLarge},
    {"zero_with_huge_exponent", "0e99999999999999999999", 0.0},
    {"subnormal", "1e-310", 1e-310},
    {"smallest_subnormal", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
    {"below_half_the_smallest_subnormal", "2.4703282292062327e-324", 0.0},
    {"ten_to_minus_400_is_zero", "1e-400", 0.0},
    {"huge_digits_tiny_exponent_is_zero", "1000000e-99999999999", 0.0},
    {"comma", "0,5", std::nullopt},
    {"sign_alone", "+", std::nullopt},
    {"minus_alone", "-", std::nullopt},
    {"two_signs", "+-1", std::nullopt},
    {"exponent_mark_alone", "e", std::nullopt},
    {"exponent_without_digits", "5e", std::nullopt},
    {"exponent_sign_without_digits", "5e+", std::nullopt},
    {"two_points", "1.5.2", std::nullopt},
    {"point_in_exponent", "1e5.0", std::nullopt},
    {"two_exponent_marks", "1ee1", std::nullopt},
    {"two_exponent_signs", "1e--1", std::nullopt},
    {"hexadecimal", "0x10", std::nullopt},
    {"dollar_hexadecimal", "$10", std::nullopt},
    {"infinity_word", "inf", std::nullopt},
    {"nan_word", "nan", std::nullopt},
    {"digit_group_separator", "1_000", std::nullopt},
    {"other_exponent_letter", "1d5", std::nullopt},
    {"type_suffix", "1.5f", std::nullopt},
};

class ValueToken : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueToken, reads_as_the_nearest_double_or_is_invalid) {
    const ValueCase& c = GetParam();
    const std::optional<FileValue> value = parseValueToken(c.token);
    // Validity must match first; an invalid token ends the case, since there is no value to
    // convert.
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (!value) {
        return;
    }
    // A too-large value is flagged rather than stored as infinity, and only the conversion throws,
    // so -1e400 is flagged the same way as 1e400.
    if (std::isinf(*c.expected)) {
        EXPECT_TRUE(value->tooLarge);
        EXPECT_THROW(files::toDouble(*value), engine::OverflowError);
    } else {
        EXPECT_FALSE(value->tooLarge);
        EXPECT_EQ(files::toDouble(*value), *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Tokens, ValueToken, testing::ValuesIn(valueCases), test_names::byName);

TEST(ValueConversion, too_large_value_reports_floating_point_overflow) {
    try {
        files::toDouble(FileValue{0.0, true});
        FAIL() << "no exception";
    } catch (const engine::OverflowError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
}

} // namespace
