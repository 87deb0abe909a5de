#include "engine/cell_value.h"
#include "engine/errors.h"
#include "support/decimal_separator_guard.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

namespace engine {
namespace {

using testing::DecimalSeparatorGuard;

// A value read, with its exact value as Rational::toString writes it, or none for a number text.
struct Read {
    double value;
    const char* exact;
};
struct Overflow {};
struct Refused {};
using CellOutcome = std::variant<Read, Overflow, Refused>;

struct CellCase {
    const char* name;
    std::string text;
    char separator;
    CellOutcome expected;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string tenToThe600 = "1" + std::string(600, '0');
const std::string tenToThe310 = "1" + std::string(310, '0');

const CellCase cellCases[] = {
    // A number text reads as parseNumberText reads it, with no exact value beside.
    {"number_text_as_it_was", "0.5", '.', Read{0.5, nullptr}},
    {"padded_number_text", "  7 ", '.', Read{7.0, nullptr}},
    {"number_text_refused_as_it_was", "1 000", '.', Refused{}},
    {"number_text_overflow_as_it_was", "1E309", '.', Overflow{}},
    {"third", "1/3", '.', Read{1.0 / 3.0, "1/3"}},
    {"negative_numerator", "-2/5", '.', Read{-0.4, "-2/5"}},
    {"negative_denominator", "3/-4", '.', Read{-0.75, "-3/4"}},
    {"both_negative", "-3/-4", '.', Read{0.75, "3/4"}},
    {"spaces_around_the_slash_and_the_text", " 1 / 3 ", '.', Read{1.0 / 3.0, "1/3"}},
    {"decimal_comma_in_a_side", "1,5/4", ',', Read{0.375, "3/8"}},
    {"decimal_point_beside_a_comma_symbol", "1.5/4", ',', Refused{}},
    {"exponent_in_a_side", "1E-3/7", '.', Read{1.0 / 7000.0, "1/7000"}},
    {"whole_quotient", "4/2", '.', Read{2.0, "2"}},
    {"zero_numerator", "0/5", '.', Read{0.0, "0"}},
    // Each side is the decimal typed, not its double: 0.3/0.1 is 3, where the doubles' quotient
    // is 2.9999999999999996; the nearest double to 2/3 is not 0.2 / 0.3 in doubles either.
    {"sides_read_as_their_decimals", "0.3/0.1", '.', Read{3.0, "3"}},
    {"nearest_double_to_the_quotient", "0.2/0.3", '.', Read{2.0 / 3.0, "2/3"}},
    {"denominator_zero", "1/0", '.', Refused{}},
    {"denominator_negative_zero", "1/-0", '.', Refused{}},
    {"denominator_reads_as_zero", "1/1E-400", '.', Refused{}},
    {"no_numerator", "/3", '.', Refused{}},
    {"no_denominator", "1/", '.', Refused{}},
    {"slash_alone", "/", '.', Refused{}},
    {"two_slashes_together", "1//3", '.', Refused{}},
    {"two_fractions_in_a_row", "1/2/3", '.', Refused{}},
    {"letters_for_a_numerator", "a/3", '.', Refused{}},
    {"letters_for_a_denominator", "1/x", '.', Refused{}},
    {"tab_beside_the_slash", "1\t/3", '.', Refused{}},
    {"side_beyond_the_extended_range", "1E5000/3", '.', Refused{}},
    {"numerator_beyond_the_doubles", "1E400/1E300", '.', Overflow{}},
    {"denominator_beyond_the_doubles", "1/1E400", '.', Overflow{}},
    {"quotient_beyond_the_doubles", "1E300/1E-300", '.', Overflow{}},
    {"quotient_below_every_double", "1E-300/1E300", '.', Read{0.0, "1/1"}},
    {"quotient_a_subnormal", "1E-160/1E150", '.', Read{1e-310, "1/1"}},
};

// The long denominators of the two quotients below the doubles, filled in where the table's
// "1/1" stands for them.
std::string expectedExact(const CellCase& c, const Read& read) {
    if (c.text == "1E-300/1E300") {
        return "1/" + tenToThe600;
    }
    if (c.text == "1E-160/1E150") {
        return "1/" + tenToThe310;
    }
    return read.exact;
}

class ReadCellValue : public ::testing::TestWithParam<CellCase> {};

TEST_P(ReadCellValue, reads_a_number_text_or_a_fraction_exactly) {
    const CellCase& c = GetParam();
    const DecimalSeparatorGuard separator(c.separator);
    if (const Read* read = std::get_if<Read>(&c.expected)) {
        const CellValue cell = readCellValue(c.text);
        EXPECT_EQ(cell.value, read->value);
        if (read->exact == nullptr) {
            EXPECT_FALSE(cell.exact);
        } else {
            ASSERT_TRUE(cell.exact);
            EXPECT_EQ(cell.exact->toString(), expectedExact(c, *read));
        }
    } else if (std::holds_alternative<Overflow>(c.expected)) {
        try {
            readCellValue(c.text);
            ADD_FAILURE() << "no error";
        } catch (const OverflowError& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    } else {
        try {
            readCellValue(c.text);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + c.text + "' is not a valid floating point value");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadCellValue, ::testing::ValuesIn(cellCases), test_names::byName);

} // namespace
} // namespace engine
