/*
 * Checks the entry-by-entry comparison of a matrix the student typed against the matrix a row
 * operation should produce from the example system. checkResult applies the operation to the start
 * snapshot and returns each disagreeing entry with its right value. For text that cannot be read
 * as a number, it also returns the reader's message. The test renumbers the entries from 1 so the
 * expectations stay readable. The table covers equal values in other spellings, the user's comma
 * separator, wrong or needlessly changed rows, and unreadable or overflowing text. A last test
 * requires a size mismatch to throw.
 */
#include "engine/practice/matrix_check.h"
#include "engine/practice/practice_record.h"
#include "support/decimal_separator_guard.h"
#include "support/example_system.h"
#include "support/systems.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::practice {
namespace {

using testing::builtModel;
using testing::DecimalSeparatorGuard;

// One expected mark: its position, the right value as text, and the reading error, which is empty
// when the entry was a number but the wrong one.
struct Wrong {
    int row;    // from 1
    int column; // from 1, the right-hand side last
    std::string expected;
    std::string unreadable;

    // Defaulted equality compares all four fields, so a different error message also counts as a
    // mismatch.
    friend bool operator==(const Wrong&, const Wrong&) = default;
};

void PrintTo(const Wrong& w, std::ostream* out) {
    *out << "(" << w.row << ", " << w.column << ") should be " << w.expected
         << (w.unreadable.empty() ? "" : ": " + w.unreadable);
}

struct CheckCase {
    const char* name;
    RowOperation operation;
    TypedMatrix typed;
    std::vector<Wrong> wrong;
    char separator = '.';
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class Check : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Check, marks_each_wrong_entry_with_its_right_value) {
    const CheckCase& c = GetParam();
    // Each case sets its own decimal separator; ',' lets 0,5 read as one half.
    const DecimalSeparatorGuard separator(c.separator);
    const PracticeRecord record = startPractice(builtModel(test_support::exampleTexts()));
    std::vector<Wrong> wrong;
    // Entries come back counting from 0, so adding 1 matches the table; expected.toString() gives
    // texts such as 1/2 and -11.
    for (const WrongEntry& entry : checkResult(record.start, c.operation, c.typed)) {
        wrong.push_back(
            {entry.row + 1, entry.column + 1, entry.expected.toString(), entry.unreadable});
    }
    EXPECT_EQ(wrong, c.wrong);
}

// R2 → R2 + (3/2)·R1 on the example: its second row becomes 0, 1/2, 1/2, 1.
const RowOperation addHalves = replacementOf(1, Rational(1), 0, Rational(3, 2));
// Rows 1 and 3 of the example, which addHalves leaves unchanged, are reused across cases.
const std::vector<std::string> first = {"2", "1", "-1", "8"};
const std::vector<std::string> third = {"-2", "1", "2", "-3"};

// A decimal for 1/3 cut to fifteen digits is marked wrong with 1/3 expected, while 0.5 for 1/2
// passes. An empty entry and 1/0 are unreadable, and 1e999 is reported as an overflow. Typing the
// matrix from before the operation marks all four entries of R2, and a change to R1 is caught even
// though the operation leaves R1 alone.
INSTANTIATE_TEST_SUITE_P(
    Matrices, Check,
    ::testing::Values(
        CheckCase{"right_in_fractions", addHalves, {first, {"0", "1/2", "1/2", "1"}, third}, {}},
        CheckCase{"right_in_decimals", addHalves, {first, {"0", "0.5", "0.5", "1.0"}, third}, {}},
        CheckCase{
            "right_in_other_spellings", addHalves, {first, {"-0", "2/4", "5E-1", " 1"}, third}, {}},
        CheckCase{"right_with_the_users_comma",
                  addHalves,
                  {first, {"0", "0,5", "1/2", "1"}, third},
                  {},
                  ','},
        CheckCase{"one_wrong_entry",
                  addHalves,
                  {first, {"0", "1/2", "1/2", "2"}, third},
                  {{2, 4, "1", ""}}},
        CheckCase{
            "sign_slip", addHalves, {first, {"0", "-1/2", "1/2", "1"}, third}, {{2, 2, "1/2", ""}}},
        CheckCase{"changed_a_row_the_operation_leaves_alone",
                  addHalves,
                  {{"2", "1", "-1", "9"}, {"0", "1/2", "1/2", "1"}, third},
                  {{1, 4, "8", ""}}},
        CheckCase{"the_matrix_before",
                  addHalves,
                  {first, {"-3", "-1", "2", "-11"}, third},
                  {{2, 1, "0", ""}, {2, 2, "1/2", ""}, {2, 3, "1/2", ""}, {2, 4, "1", ""}}},
        CheckCase{"rounded_decimal_for_a_third",
                  scalingOf(0, Rational(1, 3)),
                  {{"2/3", "0.333333333333333", "-1/3", "8/3"}, {"-3", "-1", "2", "-11"}, third},
                  {{1, 2, "1/3", ""}}},
        CheckCase{"text_that_is_no_number",
                  addHalves,
                  {first, {"0", "half", "1/2", ""}, third},
                  {{2, 2, "1/2", "'half' is not a valid floating point value"},
                   {2, 4, "1", "'' is not a valid floating point value"}}},
        CheckCase{"fraction_over_zero",
                  addHalves,
                  {first, {"0", "1/0", "1/2", "1"}, third},
                  {{2, 2, "1/2", "'1/0' is not a valid floating point value"}}},
        CheckCase{"value_beyond_the_doubles",
                  swapOf(0, 2),
                  {third, {"-3", "-1", "2", "1e999"}, first},
                  {{2, 4, "-11", "Floating point overflow"}}}),
    test_names::byName);

// wrongEntries compares the typed matrix with the given snapshot directly, with no operation. It
// refuses a short row or a missing row with std::invalid_argument instead of returning marks.
TEST(Check, refuses_a_matrix_of_another_size) {
    const PracticeRecord record = startPractice(builtModel(test_support::exampleTexts()));
    const TypedMatrix shortRow = {{"2", "1", "-1", "8"}, {"0", "1", "1"}, {"-2", "1", "2", "-3"}};
    const TypedMatrix twoRows = {{"2", "1", "-1", "8"}, {"0", "1", "1", "2"}};
    EXPECT_THROW(wrongEntries(record.start, shortRow), std::invalid_argument);
    EXPECT_THROW(wrongEntries(record.start, twoRows), std::invalid_argument);
}

} // namespace
} // namespace engine::practice
