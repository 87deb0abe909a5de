// Why each operation was taken, in the words the steps write: a swap under each pivot rule (and
// the 1 rule's fall-backs), a scaling, an addition and a subtraction, with the values shown in
// either style. Each case builds the matrix the operation is made on from typed rows and reads
// the sentence in the text form.

#include "engine/steps/step_reasons.h"
#include "engine/steps/steps_writers.h"
#include "engine/steps/worked_elimination.h"
#include "steps_support.h"
#include "support/decimal_separator_guard.h"
#include "support/example_system.h"
#include "support/systems.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace engine::steps {
namespace {

// `column` is 0-based, so 1 is written x2. `rule` and `style` choose the swap's explanation and
// how its values are written.
struct ReasonCase {
    const char* name;
    testing::Texts before; // the matrix the operation is made on
    RowOperation operation;
    std::size_t column;
    PivotRule rule;
    ValueStyle style;
    const char* sentence;
};

// Lets gtest print a failing parameter by its case name.
void PrintTo(const ReasonCase& c, std::ostream* out) {
    *out << c.name;
}

// Row indices are 0-based and written R(index + 1), so swapOf(0, 1) reads "Swap R1 and R2".
RowOperation swapOf(std::uint8_t target, std::uint8_t source) {
    return {OperationKind::swap, target, source, UnreducedFraction(1, 1)};
}

// The fraction is kept unreduced. Its reduced value sets the words: 2/−2 is written −1 and 2/6 is
// written ≈0.333333333333333 in decimals.
RowOperation scaleOf(std::uint8_t row, long numerator, long denominator) {
    return {OperationKind::scale, row, row, UnreducedFraction(numerator, denominator)};
}

// A negative factor is written as a subtraction of its absolute value: −4/2 reads "subtract 2
// times R1" and 3/−6 reads "subtract 1/2 times R2".
RowOperation additionOf(std::uint8_t target, std::uint8_t source, long numerator,
                        long denominator) {
    return {OperationKind::addMultiple, target, source, UnreducedFraction(numerator, denominator)};
}

// R1 has 0 in x1, so x1 needs a swap. R2's 2 is the first non-zero below it and R3's −5 is the
// largest in absolute value, so the two rules name different rows.
const testing::Texts zeroOnTop = {{"0", "1", "1"}, {"2", "1", "0"}, {"-5", "3", "1"}};

class Reason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(Reason, says_why_the_operation_was_taken) {
    const ReasonCase& c = GetParam();
    const testing::DecimalSeparatorGuard separator('.');
    // The operation is explained against `start`, the matrix as built before any elimination step.
    const MatrixSnapshot before = workElimination(testing::builtModel(c.before)).start;
    const Formula reason = reasonFor(c.operation, before, c.column, c.rule, c.style);
    const StepsDocument document{{SentenceBlock{reason}}, nullptr};
    // writeText ends the single sentence with one newline.
    EXPECT_EQ(writeText(document), std::string(c.sentence) + "\n");
}

// The 1 rule looks for a 1 first, then a −1, then the first non-zero row. In the last fall-back
// the rows hold 4 and 2, so R2 is named.
const ReasonCase reasonCases[] = {
    {"swap_first_non_zero", zeroOnTop, swapOf(0, 1), 0, PivotRule::firstNonZero,
     ValueStyle::fractions,
     "Swap R1 and R2: R1 has 0 in column x1, and R2 is the first row below with a non-zero "
     "entry."},
    {"swap_largest_over_a_zero", zeroOnTop, swapOf(0, 2), 0, PivotRule::largest,
     ValueStyle::fractions,
     "Swap R1 and R3: R1 has 0 in column x1, and R3 has the largest entry in absolute value, "
     "\u22125."},
    {"swap_largest_over_a_non_zero", test_support::exampleTexts(), swapOf(0, 1), 0,
     PivotRule::largest, ValueStyle::fractions,
     "Swap R1 and R2: R1 has 2 in column x1, and R2 has the largest entry in absolute value, "
     "\u22123."},
    {"swap_largest_in_decimals",
     {{"0.5", "1"}, {"-1/3", "1"}, {"1/7", "1"}},
     swapOf(0, 1),
     0,
     PivotRule::largest,
     ValueStyle::decimals,
     "Swap R1 and R2: R1 has 0.5 in column x1, and R2 has the largest entry in absolute value, "
     "\u2248\u22120.333333333333333."},
    {"swap_one",
     {{"2", "1"}, {"3", "1"}, {"1", "1"}},
     swapOf(0, 2),
     0,
     PivotRule::one,
     ValueStyle::fractions,
     "Swap R1 and R3: R1 has 2 in column x1, and R3 has a 1."},
    {"swap_one_falls_back_on_minus_one",
     {{"0", "1"}, {"2", "1"}, {"-1", "1"}},
     swapOf(0, 2),
     0,
     PivotRule::one,
     ValueStyle::fractions,
     "Swap R1 and R3: R1 has 0 in column x1, and R3 has a \u22121."},
    {"swap_one_falls_back_on_first_non_zero",
     {{"0", "1"}, {"4", "1"}, {"2", "1"}},
     swapOf(0, 1),
     0,
     PivotRule::one,
     ValueStyle::fractions,
     "Swap R1 and R2: R1 has 0 in column x1, and R2 is the first row below with a non-zero "
     "entry."},
    // Recorded with the lower row first, in a later column, and with a fraction to name.
    {"swap_in_a_later_column",
     {{"1", "2", "1"}, {"0", "0", "1"}, {"0", "-3/4", "1"}},
     swapOf(2, 1),
     1,
     PivotRule::largest,
     ValueStyle::fractions,
     "Swap R2 and R3: R2 has 0 in column x2, and R3 has the largest entry in absolute value, "
     "\u22123/4."},
    {"scale_by_a_fraction", zeroOnTop, scaleOf(1, 1, 4), 0, PivotRule::firstNonZero,
     ValueStyle::fractions, "Make the pivot 1: multiply R2 by 1/4."},
    {"scale_by_minus_one", zeroOnTop, scaleOf(2, 2, -2), 0, PivotRule::firstNonZero,
     ValueStyle::fractions, "Make the pivot 1: multiply R3 by \u22121."},
    {"scale_in_decimals", zeroOnTop, scaleOf(0, 2, 6), 0, PivotRule::firstNonZero,
     ValueStyle::decimals, "Make the pivot 1: multiply R1 by \u22480.333333333333333."},
    {"add", zeroOnTop, additionOf(2, 0, 2, 1), 0, PivotRule::firstNonZero, ValueStyle::fractions,
     "Clear x1 from R3: add 2 times R1."},
    {"subtract", zeroOnTop, additionOf(2, 0, -4, 2), 0, PivotRule::firstNonZero,
     ValueStyle::fractions, "Clear x1 from R3: subtract 2 times R1."},
    {"subtract_a_fraction_above", zeroOnTop, additionOf(0, 1, 3, -6), 1, PivotRule::largest,
     ValueStyle::fractions, "Clear x2 from R1: subtract 1/2 times R2."},
    {"add_in_decimals", zeroOnTop, additionOf(1, 2, 1, 4), 2, PivotRule::one, ValueStyle::decimals,
     "Clear x3 from R2: add 0.25 times R3."},
};

// Instantiated cases are named through test_names::byName from each case's name.
INSTANTIATE_TEST_SUITE_P(Steps, Reason, ::testing::ValuesIn(reasonCases), test_names::byName);

} // namespace
} // namespace engine::steps
