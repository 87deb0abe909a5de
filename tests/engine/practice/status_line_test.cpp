/*
 * Checks the status line shown for the matrix a student has reached. Each case builds a model,
 * applies the typed operations to a practice record, and may then apply hints until hintFor gives
 * none. statusLineOf then receives the current matrix together with steps::workElimination of the
 * original model, and its formula text must equal the expected sentence. An empty sentence means
 * the matrix is not yet in echelon form.
 */
#include "engine/practice/hint.h"
#include "engine/practice/operation_reader.h"
#include "engine/practice/practice_record.h"
#include "engine/practice/status_line.h"
#include "engine/steps/steps_support.h"
#include "engine/steps/steps_writers.h"
#include "support/decimal_separator_guard.h"
#include "support/example_system.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine::practice {
namespace {

using steps::ValueStyle;
using testing::Texts;

struct StatusCase {
    const char* name;
    Texts system;
    const char* operations;
    bool hintsToTheEnd; // then the hints of Gauss-Jordan until the reduced form
    ValueStyle style;
    const char* status;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

class StatusLine : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, says_what_the_matrix_has_reached) {
    const StatusCase& c = GetParam();
    // A fixed point separator keeps the decimal style's output, as in 0.333333333333333, the same
    // whatever separator the machine uses.
    const testing::DecimalSeparatorGuard separator('.');
    const EquationModel model = testing::builtModel(c.system);
    PracticeRecord record = startPractice(model);
    const OperationReading reading = readOperations(c.operations, record.equations);
    ASSERT_FALSE(reading.error.has_value()) << reading.error->message();
    for (const RowOperation& operation : reading.operations) {
        apply(record, operation);
    }
    // Applies hints only for cases that ask for them, and stops at the first matrix for which
    // hintFor offers no operation.
    while (c.hintsToTheEnd) {
        const std::optional<Hint> hint = hintFor(record.current(), {});
        if (!hint) {
            break;
        }
        apply(record, hint->operation);
    }
    // The outcome is worked from the original model and not from the record, so it does not depend
    // on the operations the student chose.
    const steps::WorkedElimination outcome = steps::workElimination(model);
    EXPECT_EQ(steps::formulaText(statusLineOf(record.current(), outcome, c.style)), c.status);
}

// Kept in a variable so several cases can share the same example system.
const Texts example = test_support::exampleTexts();

// The first case is not yet in echelon form and gets an empty status, while an echelon form that
// is not reduced gets only "Row echelon form.". A contradiction is named by its row in the
// student's current matrix. After 2R2 − 2R1 and a swap it sits in R3 and reads 0 = 2. A matrix
// whose only problem row is a contradiction still reports only its echelon form while it is not
// reduced.
INSTANTIATE_TEST_SUITE_P(
    Reached, StatusLine,
    ::testing::Values(
        StatusCase{"nothing_before_an_echelon_form", example, "R1 <-> R3", false,
                   ValueStyle::fractions, ""},
        StatusCase{"echelon_form_by_hand", example,
                   "R1 <-> R3; R3 -> R3 + R1; R2 -> 2R2 - 3R1; R3 -> 5R3 + 2R2", false,
                   ValueStyle::fractions, "Row echelon form."},
        StatusCase{"one_solution", example, "", true, ValueStyle::fractions,
                   "Reduced row echelon form: x1 = 2, x2 = 3, x3 = \u22121."},
        StatusCase{"one_solution_in_decimals",
                   {{"3", "1"}, {"0", "0"}},
                   "R1 -> R1/3",
                   false,
                   ValueStyle::decimals,
                   "Reduced row echelon form: x1 \u2248 0.333333333333333."},
        StatusCase{"one_solution_as_a_fraction",
                   {{"3", "1"}},
                   "R1 -> R1/3",
                   false,
                   ValueStyle::fractions,
                   "Reduced row echelon form: x1 = 1/3."},
        StatusCase{"one_parameter",
                   {{"1", "2", "3"}, {"2", "4", "6"}},
                   "R2 -> R2 - 2R1",
                   false,
                   ValueStyle::fractions,
                   "Reduced row echelon form: infinitely many solutions, one for each value of "
                   "the parameter t1: x1 = 3 \u2212 2\u00b7t1, x2 = t1."},
        StatusCase{"two_parameters",
                   {{"1", "1", "-1", "1"}, {"0", "0", "0", "0"}},
                   "",
                   false,
                   ValueStyle::fractions,
                   "Reduced row echelon form: infinitely many solutions, one for each value of "
                   "the parameters t1, t2: x1 = 1 \u2212 t1 + t2, x2 = t1, x3 = t2."},
        StatusCase{"no_solution",
                   {{"1", "1", "2"}, {"1", "1", "3"}},
                   "R2 -> R2 - R1",
                   false,
                   ValueStyle::fractions,
                   "Reduced row echelon form: no solution, row R2 reads 0 = 1, which no values "
                   "of the variables satisfy."},
        StatusCase{"no_solution_in_the_students_own_row",
                   {{"1", "1", "2"}, {"1", "1", "3"}, {"0", "0", "0"}},
                   "R2 -> 2R2 - 2R1; R2 <-> R3",
                   false,
                   ValueStyle::fractions,
                   "Reduced row echelon form: no solution, row R3 reads 0 = 2, which no values "
                   "of the variables satisfy."},
        StatusCase{"echelon_form_with_a_contradiction_row",
                   {{"2", "1", "3"}, {"0", "0", "5"}},
                   "",
                   false,
                   ValueStyle::fractions,
                   "Row echelon form."}),
    test_names::byName);

} // namespace
} // namespace engine::practice
