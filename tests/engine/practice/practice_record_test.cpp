/*
 * Checks PracticeRecord and the exact matrices it keeps. startPractice turns an EquationModel into
 * a record whose start matrix holds the typed values exactly, and apply appends each operation
 * with the matrix after it, so current() follows the last one. applied computes a new snapshot
 * from a matrix and an operation without touching the record. The tests trace a hand elimination
 * step by step and check how rows are stored, shared and refused.
 */
#include "engine/errors.h"
#include "engine/practice/echelon_form.h"
#include "engine/practice/operation_reader.h"
#include "engine/practice/practice_record.h"
#include "engine/steps/exact_row.h"
#include "engine/steps/steps_support.h"
#include "support/example_system.h"

#include <gtest/gtest.h>

#include <flint/fmpz.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::practice {
namespace {

using testing::builtModel;
using testing::entriesOf;
using testing::Texts;

// Throws rather than reporting a gtest failure, so a mistyped case in the test data stops the test
// at once. It expects exactly one valid operation in a three-equation system unless told
// otherwise.
RowOperation operationOf(const char* text, std::uint8_t equations = 3) {
    const OperationReading reading = readOperations(text, equations);
    if (reading.error || reading.operations.size() != 1) {
        throw std::logic_error(std::string("not one operation: ") + text);
    }
    return reading.operations.front();
}

// One hand step: the operation to type, the whole matrix expected after it, and whether
// echelonStateOf should then find echelon and reduced row echelon form.
struct Step {
    const char* operation;
    Texts after;
    bool echelon;
    bool reduced;
};

// 2x1 + x2 − x3 = 8, −3x1 − x2 + 2x3 = −11, −2x1 + x2 + 2x3 = −3 worked by hand to x = (2, 3, −1),
// with a swap, combined replacements, a negative scaling and additions of fractions.
const std::vector<Step> byHand = {
    {"R1 <-> R3",
     {{"-2", "1", "2", "-3"}, {"-3", "-1", "2", "-11"}, {"2", "1", "-1", "8"}},
     false,
     false},
    {"R3 -> R3 + R1",
     {{"-2", "1", "2", "-3"}, {"-3", "-1", "2", "-11"}, {"0", "2", "1", "5"}},
     false,
     false},
    {"R2 -> 2R2 - 3R1",
     {{"-2", "1", "2", "-3"}, {"0", "-5", "-2", "-13"}, {"0", "2", "1", "5"}},
     false,
     false},
    {"R3 -> 5R3 + 2R2",
     {{"-2", "1", "2", "-3"}, {"0", "-5", "-2", "-13"}, {"0", "0", "1", "-1"}},
     true,
     false},
    {"R1 -> -(1/2)R1",
     {{"1", "-1/2", "-1", "3/2"}, {"0", "-5", "-2", "-13"}, {"0", "0", "1", "-1"}},
     true,
     false},
    {"R2 -> R2 + 2R3",
     {{"1", "-1/2", "-1", "3/2"}, {"0", "-5", "0", "-15"}, {"0", "0", "1", "-1"}},
     true,
     false},
    {"R2 -> R2/-5",
     {{"1", "-1/2", "-1", "3/2"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}},
     true,
     false},
    {"R1 -> R1 + R3",
     {{"1", "-1/2", "0", "1/2"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}},
     true,
     false},
    {"R1 -> R1 + 0.5R2",
     {{"1", "0", "0", "2"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}},
     true,
     true},
};

TEST(PracticeRecord, starts_from_the_system_as_typed) {
    // With nothing applied, current() returns the start matrix itself, not a copy, as the address
    // comparison checks.
    const PracticeRecord record = startPractice(builtModel(test_support::exampleTexts()));
    EXPECT_EQ(record.equations, 3);
    EXPECT_EQ(record.variables, 3);
    EXPECT_EQ(entriesOf(record.start), test_support::exampleTexts());
    EXPECT_TRUE(record.applied.empty());
    EXPECT_EQ(&record.current(), &record.start);
}

TEST(PracticeRecord, records_each_operation_with_the_exact_matrix_after_it) {
    PracticeRecord record = startPractice(builtModel(test_support::exampleTexts()));
    std::vector<RowOperation> done;
    for (const Step& step : byHand) {
        SCOPED_TRACE(step.operation);
        const RowOperation operation = operationOf(step.operation);
        apply(record, operation);
        done.push_back(operation);
        // Each step is checked against the matrix expected after it, so an error shows at the
        // first step that goes wrong rather than only at the end.
        EXPECT_EQ(entriesOf(record.current()), step.after);
        const EchelonState state = echelonStateOf(record.current());
        EXPECT_EQ(state.echelon, step.echelon);
        EXPECT_EQ(state.reduced, step.reduced);
    }
    ASSERT_EQ(record.applied.size(), done.size());
    for (std::size_t i = 0; i < done.size(); ++i) {
        EXPECT_EQ(record.applied[i].operation, done[i]);
    }
    // Applying operations must leave the start matrix as it was.
    EXPECT_EQ(entriesOf(record.start), test_support::exampleTexts());
}

// A row as it is stored: its integers, then their common denominator.
std::vector<long> storedRow(const steps::MatrixSnapshot& matrix, std::size_t i) {
    const steps::ExactRow& row = matrix.row(i);
    std::vector<long> stored;
    for (std::size_t j = 0; j < row.width(); ++j) {
        // fmpz_get_si is only correct while each integer fits in a long, which holds for these
        // small test rows.
        stored.push_back(fmpz_get_si(row.numerator(j)));
    }
    stored.push_back(fmpz_get_si(row.denominator()));
    return stored;
}

TEST(PracticeRecord, reads_typed_values_exactly_and_keeps_each_row_in_lowest_terms) {
    const PracticeRecord record =
        startPractice(builtModel({{"0.1", "1/3", "2"}, {"0.5", "-0.5", "1.5"}}));
    EXPECT_EQ(entriesOf(record.start), (Texts{{"1/10", "1/3", "2"}, {"1/2", "-1/2", "3/2"}}));
    // Row {0.1, 1/3, 2} over the common denominator 30 is {3/30, 10/30, 60/30}, so it is stored as
    // 3, 10, 60 and then 30.
    EXPECT_EQ(storedRow(record.start, 0), (std::vector<long>{3, 10, 60, 30}));
    EXPECT_EQ(storedRow(record.start, 1), (std::vector<long>{1, -1, 3, 2}));
    const steps::MatrixSnapshot scaled = applied(record.start, scalingOf(1, Rational(-4, 3)));
    // −4/3 times {1/2, −1/2, 3/2} is {−2/3, 2/3, −2}, which over 3 is −2, 2, −6 and then 3.
    EXPECT_EQ(storedRow(scaled, 1), (std::vector<long>{-2, 2, -6, 3}));
    const steps::MatrixSnapshot combined =
        applied(record.start, replacementOf(0, Rational(10), 1, Rational(-2)));
    // 10·R1 − 2·R2 is {1, 10/3, 20} − {1, −1, 3} = {0, 13/3, 17}, stored as 0, 13, 51 over 3.
    EXPECT_EQ(storedRow(combined, 0), (std::vector<long>{0, 13, 51, 3}));
}

TEST(PracticeRecord, shares_the_rows_an_operation_leaves_alone) {
    const PracticeRecord record = startPractice(builtModel(test_support::exampleTexts()));
    const steps::MatrixSnapshot swapped = applied(record.start, swapOf(0, 2));
    // A swap only reorders the shared rows, so each one compares equal to the start row it came
    // from.
    EXPECT_EQ(swapped.sharedRow(0), record.start.sharedRow(2));
    EXPECT_EQ(swapped.sharedRow(1), record.start.sharedRow(1));
    EXPECT_EQ(swapped.sharedRow(2), record.start.sharedRow(0));
    const steps::MatrixSnapshot added =
        applied(record.start, replacementOf(1, Rational(1), 0, Rational(3, 2)));
    EXPECT_EQ(added.sharedRow(0), record.start.sharedRow(0));
    // A replacement builds a new row for its target only and shares the other rows.
    EXPECT_NE(added.sharedRow(1), record.start.sharedRow(1));
    EXPECT_EQ(added.sharedRow(2), record.start.sharedRow(2));
    EXPECT_EQ(entriesOf(added)[1], (std::vector<std::string>{"0", "1/2", "1/2", "1"}));
}

TEST(PracticeRecord, refuses_an_operation_the_matrix_cannot_take) {
    const PracticeRecord record = startPractice(builtModel(test_support::exampleTexts()));
    // Rows here are zero-based, so index 3 is beyond a three-row matrix. Scaling by 0, a
    // replacement with target factor 0, and a replacement whose source is its target are all
    // refused with std::invalid_argument.
    EXPECT_THROW(applied(record.start, swapOf(0, 3)), std::invalid_argument);
    EXPECT_THROW(applied(record.start, scalingOf(3, Rational(2))), std::invalid_argument);
    EXPECT_THROW(applied(record.start, scalingOf(1, Rational(0))), std::invalid_argument);
    EXPECT_THROW(applied(record.start, replacementOf(1, Rational(0), 0, Rational(1))),
                 std::invalid_argument);
    EXPECT_THROW(applied(record.start, replacementOf(1, Rational(1), 1, Rational(1))),
                 std::invalid_argument);
}

TEST(PracticeRecord, refuses_an_entry_without_an_exact_value) {
    EquationModel system = builtModel(test_support::exampleTexts());
    // An infinite entry has no exact rational value, so startPractice must refuse it with
    // OverflowError.
    system.matrix[1][2] = std::numeric_limits<double>::infinity();
    EXPECT_THROW(startPractice(system), OverflowError);
}

} // namespace
} // namespace engine::practice
