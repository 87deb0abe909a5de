/*
 * Checks readOperations on typed operation text, by default against a system of three equations.
 * Accepted inputs are compared through operationText, so every accepted spelling must reduce to
 * one canonical written form. Each operation read must also read back from that form as an equal
 * operation. One test checks the stored fields of every kind, and refused inputs must give an
 * exact message and no operations at all. Each parameterised case sets the decimal separator
 * through DecimalSeparatorGuard before reading, so number parsing follows that separator.
 */
#include "engine/practice/operation_reader.h"
#include "support/decimal_separator_guard.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine::practice {
namespace {

using testing::DecimalSeparatorGuard;

// The operations read, each as operationText writes it.
std::vector<std::string> textsOf(const std::vector<RowOperation>& operations) {
    std::vector<std::string> texts;
    // Writing each operation with operationText lets differently typed but equal operations be
    // compared as one string.
    for (const RowOperation& operation : operations) {
        texts.push_back(operationText(operation));
    }
    return texts;
}

struct AcceptedCase {
    const char* name;
    const char* typed;
    std::vector<std::string> read;
    // Defaults to a point; the cases that type a comma as the decimal mark set ',' here.
    char separator = '.';
};

void PrintTo(const AcceptedCase& c, std::ostream* out) {
    *out << c.name;
}

class Accepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(Accepted, reads_the_operations_typed) {
    const AcceptedCase& c = GetParam();
    const DecimalSeparatorGuard separator(c.separator);
    // Three equations, so R1 to R3 are the valid rows for every accepted case.
    const OperationReading reading = readOperations(c.typed, 3);
    ASSERT_FALSE(reading.error.has_value()) << reading.error->message();
    EXPECT_EQ(textsOf(reading.operations), c.read);
}

TEST_P(Accepted, reads_its_written_form_back_as_the_same_operations) {
    const AcceptedCase& c = GetParam();
    const DecimalSeparatorGuard separator(c.separator);
    const OperationReading reading = readOperations(c.typed, 3);
    ASSERT_FALSE(reading.error.has_value()) << reading.error->message();
    // Each operation is written and read on its own, so the written text must read back as exactly
    // one operation that compares equal.
    for (const RowOperation& operation : reading.operations) {
        const OperationReading back = readOperations(operationText(operation), 3);
        ASSERT_FALSE(back.error.has_value()) << back.error->message();
        ASSERT_EQ(back.operations.size(), 1U);
        EXPECT_EQ(back.operations.front(), operation) << operationText(operation);
    }
}

// The canonical texts most cases expect. The escapes are the Unicode right arrow, minus sign and
// middle dot that operationText writes in place of the typed ->, - and *.
const std::string add = "R2 \u2192 R2 \u2212 3\u00b7R1";
const std::string half = "R1 \u2192 (1/2)\u00b7R1";

// Arrows ->, =, <- and their Unicode forms are all accepted, and the target may stand alone on
// either side. A fraction followed by a row binds to that row: 1/2 R1 is (1/2)·R1. R1<->R3 is read
// as a swap, while R1<--R1 is a left arrow followed by a minus. Terms of the same row are summed,
// so R2 + R2 is a scaling by 2 and R3 − R3 drops out. Operations may be split by semicolons or any
// line ending, and empty ones are left out.
INSTANTIATE_TEST_SUITE_P(
    Forms, Accepted,
    ::testing::Values(
        AcceptedCase{"arrow", "R2 -> R2 - 3R1", {add}},
        AcceptedCase{"arrow_in_unicode", "R2 \u2192 R2 \u2212 3\u00b7R1", {add}},
        AcceptedCase{"equals_and_star", "R2 = R2 - 3*R1", {add}},
        AcceptedCase{"left_arrow", "R2 <- R2 - 3R1", {add}},
        AcceptedCase{"left_arrow_in_unicode", "R2 \u2190 R2 - 3R1", {add}},
        AcceptedCase{"target_last", "-3R1 + R2 -> R2", {add}},
        AcceptedCase{"target_last_with_equals", "R2 - 3R1 = R2", {add}},
        AcceptedCase{"no_spaces", "R2->R2-3R1", {add}},
        AcceptedCase{"spaces_and_tabs_everywhere", " \tR2  ->\tR2  -  3  R1  ", {add}},
        AcceptedCase{"space_between_factor_and_row", "R2 -> R2 - 3 R1", {add}},
        AcceptedCase{"dot_operator", "R2 -> R2 - 3\u22c5R1", {add}},
        AcceptedCase{"lower_case_rows", "r2 -> r2 - 3r1", {add}},
        AcceptedCase{"rows_in_parentheses", "(R2) -> (R2) - 3(R1)", {add}},
        AcceptedCase{"row_with_leading_zero", "R02 -> R2 - 3R01", {add}},
        AcceptedCase{"other_row_first", "R2 -> -3R1 + R2", {add}},
        AcceptedCase{"scale_by_fraction_in_parentheses", "R1 -> (1/2)R1", {half}},
        AcceptedCase{"scale_by_row_over_number", "R1 -> R1/2", {half}},
        AcceptedCase{"fraction_then_space_binds_to_row", "1/2 R1 -> R1", {half}},
        AcceptedCase{"fraction_then_row_binds_to_row", "2/3R1 -> R1", {"R1 \u2192 (2/3)\u00b7R1"}},
        AcceptedCase{"factor_and_divisor", "R1 -> 2R1/3", {"R1 \u2192 (2/3)\u00b7R1"}},
        AcceptedCase{"fraction_and_row_in_parentheses", "R1 -> (1/2)(R1)", {half}},
        AcceptedCase{"fraction_times_row", "R1 -> 1/2*R1", {half}},
        AcceptedCase{"sign_after_a_slash", "1/-2 R1 -> R1", {"R1 \u2192 \u2212(1/2)\u00b7R1"}},
        AcceptedCase{
            "row_over_a_negative_number", "R1 -> R1/\u22122", {"R1 \u2192 \u2212(1/2)\u00b7R1"}},
        AcceptedCase{"negate_in_unicode", "R1 \u2192 \u2212R1", {"R1 \u2192 \u2212R1"}},
        AcceptedCase{"negate_target_last", "-R1 -> R1", {"R1 \u2192 \u2212R1"}},
        AcceptedCase{"negative_fraction_in_parentheses",
                     "R1 -> (-1/2)R1",
                     {"R1 \u2192 \u2212(1/2)\u00b7R1"}},
        AcceptedCase{"sign_before_parentheses",
                     "R1 -> \u2212(1/2)\u00b7R1",
                     {"R1 \u2192 \u2212(1/2)\u00b7R1"}},
        AcceptedCase{"row_twice_is_a_scaling", "R2 -> R2 + R2", {"R2 \u2192 2\u00b7R2"}},
        AcceptedCase{
            "combined_replacement", "R2 -> 2R2 - 3R1", {"R2 \u2192 2\u00b7R2 \u2212 3\u00b7R1"}},
        AcceptedCase{"combined_replacement_target_last",
                     "-3R1 + 2R2 -> R2",
                     {"R2 \u2192 2\u00b7R2 \u2212 3\u00b7R1"}},
        AcceptedCase{"terms_of_a_row_cancel", "R2 -> R2 + R1 + R3 - R3", {"R2 \u2192 R2 + R1"}},
        AcceptedCase{"swap", "R1 <-> R3", {"R1 \u2194 R3"}},
        AcceptedCase{"swap_in_unicode", "R1 \u2194 R3", {"R1 \u2194 R3"}},
        AcceptedCase{"swap_without_spaces_is_no_left_arrow", "R1<->R3", {"R1 \u2194 R3"}},
        AcceptedCase{"left_arrow_before_a_sign", "R1<--R1", {"R1 \u2192 \u2212R1"}},
        AcceptedCase{"decimal_with_a_point", "R1 -> 0.5R1", {half}},
        AcceptedCase{"decimal_with_a_point_first", "R1 -> .5R1", {half}},
        AcceptedCase{"decimal_with_the_users_comma", "R1 -> 0,5R1", {half}, ','},
        AcceptedCase{"point_beside_the_users_comma", "R1 -> 0.5R1", {half}, ','},
        AcceptedCase{"decimal_fraction", "R1 -> 0.5/2 R1", {"R1 \u2192 (1/4)\u00b7R1"}},
        AcceptedCase{"exponent", "R2 -> R2 + 1e3R1", {"R2 \u2192 R2 + 1000\u00b7R1"}},
        AcceptedCase{"negative_exponent_in_capitals",
                     "R2 -> R2 + 2.5E-2R1",
                     {"R2 \u2192 R2 + (1/40)\u00b7R1"}},
        AcceptedCase{"exponent_with_unicode_minus",
                     "R2 -> R2 + 1e\u22123 R1",
                     {"R2 \u2192 R2 + (1/1000)\u00b7R1"}},
        AcceptedCase{"exponent_with_plus", "R1 -> 1E+2R1", {"R1 \u2192 100\u00b7R1"}},
        AcceptedCase{"exponent_on_lower_case_row", "R1 -> 2e1r1", {"R1 \u2192 20\u00b7R1"}},
        AcceptedCase{"several_with_semicolons", "R1 <-> R2; R2 -> R2 - 3R1", {"R1 \u2194 R2", add}},
        AcceptedCase{"several_on_lines",
                     "R1 <-> R2\nR2 -> R2 - 3R1\r\nR1 -> R1/2\rR3 <-> R1",
                     {"R1 \u2194 R2", add, half, "R3 \u2194 R1"}},
        AcceptedCase{"empty_operations_left_out", " ; R1 <-> R2 ;;\n\n", {"R1 \u2194 R2"}},
        AcceptedCase{"nothing", "  ", {}}),
    test_names::byName);

// Rows are stored zero-based, so R1 <-> R3 is {swap, 0, 2}. The third field is the target's factor
// and the fourth the source's. A scaling repeats its target as the source and keeps its factor in
// the third field. A replacement whose target factor is 1 is addMultiple, and with any other
// target factor it is combine, as in R2 → 2·R2 + (1/2)·R3.
TEST(ReadOperations, gives_each_kind_its_rows_and_factors) {
    const OperationReading reading =
        readOperations("R1 <-> R3; R3 -> -R3; R2 -> R2 - 3R1; R2 -> 2R2 + 1/2 R3", 3);
    ASSERT_FALSE(reading.error.has_value()) << reading.error->message();
    const std::vector<RowOperation> expected = {
        {OperationKind::swap, 0, 2, Rational(1), Rational(0)},
        {OperationKind::scale, 2, 2, Rational(-1), Rational(0)},
        {OperationKind::addMultiple, 1, 0, Rational(1), Rational(-3)},
        {OperationKind::combine, 1, 2, Rational(2), Rational(1, 2)},
    };
    EXPECT_EQ(reading.operations, expected);
}

struct RefusedCase {
    const char* name;
    const char* typed;
    std::string message;
    // Defaults to a three-equation system and a point separator; a case may set either to try one
    // equation or a comma.
    std::uint8_t equations = 3;
    char separator = '.';
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, names_the_operation_and_what_is_wrong) {
    const RefusedCase& c = GetParam();
    const DecimalSeparatorGuard separator(c.separator);
    // The equation count comes from the case, so the same text can be refused for the size of the
    // system alone.
    const OperationReading reading = readOperations(c.typed, c.equations);
    ASSERT_TRUE(reading.error.has_value());
    EXPECT_EQ(reading.error->message(), c.message);
    // A refusal drops every operation, including valid ones read before the faulty one.
    EXPECT_TRUE(reading.operations.empty());
}

// Each message starts with "Operation n" and the operation's text, trimmed of the spaces and line
// breaks around it. A row number is shown without its leading zeros, even when it is too long for
// any integer. Rows R0 and beyond the count are refused. Replacements that drop the target, or
// that change nothing, are restated in the canonical form. An unknown word is quoted to its end,
// and input that ends early quotes the whole operation.
INSTANTIATE_TEST_SUITE_P(
    Sentences, Refused,
    ::testing::Values(
        RefusedCase{"row_beyond_the_system", "R4 -> R4 + R1",
                    "Operation 1 (R4 -> R4 + R1): R4: the system has 3 equations."},
        RefusedCase{"row_beyond_on_the_right", "R1 -> R1 + 2R4",
                    "Operation 1 (R1 -> R1 + 2R4): R4: the system has 3 equations."},
        RefusedCase{"row_zero", "R0 <-> R1",
                    "Operation 1 (R0 <-> R1): R0: the system has 3 "
                    "equations."},
        RefusedCase{"row_number_too_long_for_any_integer", "R00099999999999999999999 <-> R1",
                    "Operation 1 (R00099999999999999999999 <-> R1): R99999999999999999999: the "
                    "system has 3 equations."},
        RefusedCase{"one_equation", "R2 <-> R1",
                    "Operation 1 (R2 <-> R1): R2: the system has 1 equation.", 1},
        RefusedCase{"second_operation_named_by_its_number", "R1 <-> R2;\n  R2 -> R2 + R4 ",
                    "Operation 2 (R2 -> R2 + R4): R4: the system has 3 equations."},
        RefusedCase{"scale_by_zero", "R1 -> 0R1",
                    "Operation 1 (R1 -> 0R1): A row cannot be scaled by 0."},
        RefusedCase{"scale_by_zero_with_a_point", "R1 -> 0.0 R1",
                    "Operation 1 (R1 -> 0.0 R1): A row cannot be scaled by 0."},
        RefusedCase{"terms_that_cancel_the_target", "R1 -> R1 - R1",
                    "Operation 1 (R1 -> R1 - R1): A row cannot be scaled by 0."},
        RefusedCase{"target_lost", "R2 \u2192 3\u00b7R1",
                    "Operation 1 (R2 \u2192 3\u00b7R1): R2 \u2192 3\u00b7R1 would lose R2: write "
                    "R2 \u2192 R2 + 3\u00b7R1, or swap the rows."},
        RefusedCase{"target_lost_typed_plainly", "R2 -> 3R1",
                    "Operation 1 (R2 -> 3R1): R2 \u2192 3\u00b7R1 would lose R2: write "
                    "R2 \u2192 R2 + 3\u00b7R1, or swap the rows."},
        RefusedCase{"target_lost_to_a_row_alone", "R2 -> R1",
                    "Operation 1 (R2 -> R1): R2 \u2192 R1 would lose R2: write R2 \u2192 R2 + "
                    "R1, or swap the rows."},
        RefusedCase{"target_lost_to_a_negative_row", "-R1 = R2",
                    "Operation 1 (-R1 = R2): R2 \u2192 \u2212R1 would lose R2: write R2 \u2192 "
                    "R2 \u2212 R1, or swap the rows."},
        RefusedCase{"two_other_rows", "R2 \u2192 R2 \u2212 3\u00b7R1 + R3",
                    "Operation 1 (R2 \u2192 R2 \u2212 3\u00b7R1 + R3): R2 \u2192 R2 \u2212 "
                    "3\u00b7R1 + R3 adds two rows at once: write two operations."},
        RefusedCase{"swap_of_a_row_with_itself", "R1 \u2194 R1",
                    "Operation 1 (R1 \u2194 R1): R1 \u2194 R1 changes nothing."},
        RefusedCase{"swap_of_a_row_with_itself_typed_plainly", "R1 <-> r1",
                    "Operation 1 (R1 <-> r1): R1 \u2194 R1 changes nothing."},
        RefusedCase{"row_kept_as_it_is", "R1 -> R1",
                    "Operation 1 (R1 -> R1): R1 \u2192 R1 changes nothing."},
        RefusedCase{"adding_zero_times_a_row", "R2 -> R2 + 0R1",
                    "Operation 1 (R2 -> R2 + 0R1): R2 \u2192 R2 + 0\u00b7R1 changes nothing."},
        RefusedCase{"two_signs", "R2 -> R2 - -3R1",
                    "Operation 1 (R2 -> R2 - -3R1): '- -' is two signs in a row: keep one."},
        RefusedCase{"two_signs_together", "R2->R2+-3R1",
                    "Operation 1 (R2->R2+-3R1): '+-' is two signs in a row: keep one."},
        RefusedCase{"two_signs_in_unicode", "R2 \u2192 \u2212\u2212R1 + R2",
                    "Operation 1 (R2 \u2192 \u2212\u2212R1 + R2): '\u2212\u2212' is two signs "
                    "in a row: keep one."},
        RefusedCase{"two_signs_in_parentheses", "R1 -> (+-2)R1",
                    "Operation 1 (R1 -> (+-2)R1): '+-' is two signs in a row: keep one."},
        RefusedCase{"two_signs_after_a_slash", "R1 -> R1/+-2",
                    "Operation 1 (R1 -> R1/+-2): '+-' is two signs in a row: keep one."},
        RefusedCase{"word", "banana", "Operation 1 (banana): Cannot read 'banana' in operation 1."},
        RefusedCase{"word_in_the_second_operation", "R1 <-> R2; banana split",
                    "Operation 2 (banana split): Cannot read 'banana' in operation 2."},
        RefusedCase{"other_letter_for_a_row", "R2 -> R2 - 3Q1",
                    "Operation 1 (R2 -> R2 - 3Q1): Cannot read 'Q1' in operation 1."},
        RefusedCase{"comma_between_operations", "R1 <-> R2, R2 -> R2 - R1",
                    "Operation 1 (R1 <-> R2, R2 -> R2 - R1): Cannot read ',' in operation 1."},
        RefusedCase{"comma_in_a_number_under_a_point", "R1 -> 0,5R1",
                    "Operation 1 (R1 -> 0,5R1): Cannot read ',5R1' in operation 1."},
        RefusedCase{"exponent_after_a_point", "R1 -> 2.e3R1",
                    "Operation 1 (R1 -> 2.e3R1): Cannot read 'e3R1' in operation 1."},
        RefusedCase{"exponent_without_digits", "R1 -> 2eR1",
                    "Operation 1 (R1 -> 2eR1): Cannot read 'eR1' in operation 1."},
        RefusedCase{"exponent_beyond_999", "R1 -> 1e1000R1",
                    "Operation 1 (R1 -> 1e1000R1): '1e1000' has an exponent beyond 999."},
        RefusedCase{"no_arrow", "R1 R2", "Operation 1 (R1 R2): Cannot read 'R2' in operation 1."},
        RefusedCase{"row_alone", "R1", "Operation 1 (R1): Cannot read 'R1' in operation 1."},
        RefusedCase{"ends_after_a_sign", "R2 -> R2 -",
                    "Operation 1 (R2 -> R2 -): Cannot read 'R2 -> R2 -' in operation 1."},
        RefusedCase{"number_without_a_row", "R1 -> 2",
                    "Operation 1 (R1 -> 2): Cannot read 'R1 -> 2' in operation 1."},
        RefusedCase{"two_arrows", "R1 -> R1 + R2 -> R3",
                    "Operation 1 (R1 -> R1 + R2 -> R3): Cannot read '->' in operation 1."},
        RefusedCase{"unclosed_parenthesis", "R1 -> (1/2 R1",
                    "Operation 1 (R1 -> (1/2 R1): Cannot read 'R1' in operation 1."},
        RefusedCase{"row_over_zero", "R1 -> R1/0",
                    "Operation 1 (R1 -> R1/0): 'R1/0' divides by 0."},
        RefusedCase{"fraction_over_zero", "R1 -> 1/0 R1",
                    "Operation 1 (R1 -> 1/0 R1): '1/0' divides by 0."},
        RefusedCase{"swap_with_a_factor", "2R1 <-> R3",
                    "Operation 1 (2R1 <-> R3): A swap exchanges two rows as they are: write them "
                    "without a factor or a sign."},
        RefusedCase{"swap_of_sums", "R1 + R2 \u2194 R3",
                    "Operation 1 (R1 + R2 \u2194 R3): A swap exchanges two rows as they are: "
                    "write them without a factor or a sign."},
        RefusedCase{"no_row_alone", "2R1 -> 3R1",
                    "Operation 1 (2R1 -> 3R1): Neither side of '->' is a row alone: write the row "
                    "that changes alone on one side."},
        RefusedCase{"left_arrow_pointing_at_a_sum", "R2 - 3R1 <- R2",
                    "Operation 1 (R2 - 3R1 <- R2): '<-' points at the row that changes: write "
                    "that row alone on its left."}),
    test_names::byName);

} // namespace
} // namespace engine::practice
