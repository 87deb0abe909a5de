/*
 * Checks echelonStateOf, which reads a matrix snapshot and reports whether it is in row echelon
 * form, whether it is reduced, and which columns hold leading entries. A table of hand-made
 * augmented matrices fixes the expected answer for each shape. A randomized test runs the worked
 * elimination on 300 systems and requires its final matrix to be reduced, with leading entries at
 * the pivot columns it reports. Matrices are built from text entries through a practice start, so
 * 2/2 is read as the value 1, not as text.
 */
#include "engine/practice/echelon_form.h"
#include "engine/practice/practice_record.h"
#include "engine/steps/steps_support.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine::practice {
namespace {

using testing::builtModel;
using testing::Texts;

// Goes through startPractice so the tests read the same snapshot a practice session starts from,
// with each text entry parsed into a value.
steps::MatrixSnapshot matrixOf(const Texts& rows) {
    return startPractice(builtModel(rows)).start;
}

// One table row: the augmented matrix as typed, the expected leading columns counted from 1, and
// the two expected flags.
struct FormCase {
    const char* name;
    Texts matrix;                    // [A | b]
    std::vector<int> leadingColumns; // from 1
    bool echelon;
    bool reduced;
};

// Lets gtest print a case by its name alone instead of dumping the whole struct in test names and
// failure messages.
void PrintTo(const FormCase& c, std::ostream* out) {
    *out << c.name;
}

class Forms : public ::testing::TestWithParam<FormCase> {};

TEST_P(Forms, tell_echelon_and_reduced_form_from_the_coefficients) {
    const FormCase& c = GetParam();
    const EchelonState state = echelonStateOf(matrixOf(c.matrix));
    std::vector<int> leading;
    // The state counts columns from 0 as uint8_t; adding 1 matches the table's counting and widens
    // each value to int so the two vectors compare.
    for (const std::uint8_t column : state.leadingColumns) {
        leading.push_back(column + 1);
    }
    EXPECT_EQ(leading, c.leadingColumns);
    EXPECT_EQ(state.echelon, c.echelon);
    EXPECT_EQ(state.reduced, c.reduced);
}

// Only coefficient columns can hold a leading entry, so 0 0 | 5 adds none, and 0 0 | 2 under a
// zero row leaves the matrix echelon and reduced. Values count, not spellings, so 2/2 and 3/3 are
// leading 1s, and a free column between pivots does not stop reduction. Where the form fails, the
// expected list is shorter or empty, e.g. {} when two rows lead in column 1. The all-zero matrix
// is both echelon and reduced, with no leading columns.
INSTANTIATE_TEST_SUITE_P(
    Matrices, Forms,
    ::testing::Values(
        FormCase{"identity", {{"1", "0", "5"}, {"0", "1", "6"}}, {1, 2}, true, true},
        FormCase{"leading_entries_not_1", {{"2", "1", "3"}, {"0", "3", "1"}}, {1, 2}, true, false},
        FormCase{
            "entry_above_a_leading_1", {{"1", "2", "3"}, {"0", "1", "1"}}, {1, 2}, true, false},
        FormCase{
            "leading_fractions_of_1", {{"2/2", "0", "1/3"}, {"0", "3/3", "7"}}, {1, 2}, true, true},
        FormCase{"free_column_between_pivots",
                 {{"1", "2", "0", "3"}, {"0", "0", "1", "4"}},
                 {1, 3},
                 true,
                 true},
        FormCase{"zero_row_at_the_bottom",
                 {{"1", "0", "2", "1"}, {"0", "1", "3", "2"}, {"0", "0", "0", "0"}},
                 {1, 2},
                 true,
                 true},
        FormCase{"zero_row_above_a_row", {{"0", "0", "0"}, {"1", "2", "3"}}, {}, false, false},
        FormCase{"zero_row_in_the_middle",
                 {{"1", "0", "0", "1"}, {"0", "0", "0", "0"}, {"0", "0", "1", "2"}},
                 {1},
                 false,
                 false},
        FormCase{"right_hand_side_is_no_leading_entry",
                 {{"1", "2", "1"}, {"0", "0", "5"}},
                 {1},
                 true,
                 true},
        FormCase{"contradiction_above_a_zero_row",
                 {{"1", "1", "1"}, {"0", "0", "0"}, {"0", "0", "2"}},
                 {1},
                 true,
                 true},
        FormCase{"two_leading_entries_in_one_column",
                 {{"1", "1", "1"}, {"1", "2", "3"}},
                 {},
                 false,
                 false},
        FormCase{
            "leading_entries_going_left", {{"0", "1", "1"}, {"1", "0", "1"}}, {}, false, false},
        FormCase{"echelon_from_the_top_only",
                 {{"1", "2", "3", "4"}, {"0", "0", "1", "1"}, {"0", "1", "0", "1"}},
                 {1},
                 false,
                 false},
        FormCase{"entry_below_a_later_leading_entry",
                 {{"1", "2", "3", "4"}, {"0", "1", "0", "1"}, {"0", "1", "1", "1"}},
                 {1},
                 false,
                 false},
        FormCase{"all_zero", {{"0", "0", "0"}, {"0", "0", "0"}}, {}, true, true},
        FormCase{"example_as_typed",
                 {{"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}},
                 {},
                 false,
                 false}),
    test_names::byName);

// Random systems of every shape, with dependent rows and contradictions: the worked
// elimination's final matrix is reduced, and its leading entries are the pivots it found.
TEST(EchelonState, finds_the_steps_final_matrix_reduced_at_its_pivots) {
    // A fixed seed keeps the 300 systems the same on every run, so the trace below names a system
    // that can be reproduced.
    std::mt19937 random(27);
    for (int system = 0; system < 300; ++system) {
        // random() % 5 gives 0 to 4, so there are 2 to 6 equations and 2 to 6 variables. Entries
        // below range from -3 to 3 through random() % 7 - 3.
        const std::size_t rows = 2 + random() % 5;
        const std::size_t columns = 2 + random() % 5;
        Texts texts(rows, std::vector<std::string>(columns + 1));
        for (std::size_t i = 0; i < rows; ++i) {
            for (std::size_t j = 0; j <= columns; ++j) {
                // About one coefficient in four repeats the entry above it, which makes rows
                // partly or fully equal in their coefficients. The right-hand side column never
                // copies, so a repeated row often disagrees on its constant and gives a
                // contradiction.
                const bool copiesAbove = i > 0 && j < columns && random() % 4 == 0;
                texts[i][j] = copiesAbove ? texts[i - 1][j]
                                          : std::to_string(static_cast<int>(random() % 7) - 3);
            }
        }
        SCOPED_TRACE("system " + std::to_string(system));
        // Uses the worked elimination's default path; its final matrix is the one the state must
        // call echelon and reduced.
        const steps::WorkedElimination worked = steps::workElimination(builtModel(texts));
        const EchelonState state = echelonStateOf(worked.finalMatrix());
        EXPECT_TRUE(state.echelon);
        EXPECT_TRUE(state.reduced);
        // Both sides count columns from 0, so they compare without the shift used in the table
        // test.
        EXPECT_EQ(state.leadingColumns, worked.pivotColumns);
    }
}

} // namespace
} // namespace engine::practice
