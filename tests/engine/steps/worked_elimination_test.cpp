/*
 * Checks workElimination, which replays elimination on a typed system in exact rationals and
 * records groups of row operations with the matrix after each group, the solution kind, pivot and
 * free columns, a particular solution with direction vectors, any contradiction, and entries whose
 * value no double can hold. Two parameterised suites compare whole runs with hand-worked
 * expectations: one for the default path and one for each chosen method and pivot rule. Separate
 * tests cover pivot choice, back-substitution sentences and contradiction combinations. They also
 * check random parameters in the general solution, double-range reports against the floating
 * solver eliminate, how typed values are shown, and row sharing between snapshots. Expected rows
 * and columns count from 1 and the engine's from 0, so each comparison adds 1.
 */
#include "engine/errors.h"
#include "engine/gauss_jordan.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "steps_support.h"
#include "support/example_system.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace engine::steps {
namespace {

using testing::builtModel;
using testing::describe;
using testing::entriesOf;
using testing::Texts;
using testing::toMpq;

// One pivot column's worth of work as a textbook writes it: the pivot's column and row, the
// operations in describe's wording, and the whole matrix after them, as rational texts.
struct ExpectedGroup {
    int column; // from 1
    int row;    // from 1
    std::vector<std::string> operations;
    Texts after;
};

// The typed texts and the start texts differ only where a decimal is typed: "0.1" must start as
// "1/10". With no solution, particular is empty. Directions hold one vector per free column, each
// as long as the variable count.
struct WorkedCase {
    const char* name;
    Texts typed;
    Texts start; // the typed values as rationals
    std::vector<ExpectedGroup> groups;
    SolutionKind kind;
    // Its size is also the expected rank of A and so fixes how many columns are free.
    std::vector<int> pivotColumns; // from 1
    std::vector<std::string> particular;
    std::vector<std::vector<std::string>> directions;
};

// gtest finds this overload by argument-dependent lookup, so a failing parameter prints as its
// case name instead of raw bytes.
void PrintTo(const WorkedCase& c, std::ostream* out) {
    *out << c.name;
}

class WorkedByHand : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedByHand, records_the_operations_and_matrices_a_textbook_writes) {
    const WorkedCase& c = GetParam();
    // With no path given, the expected groups are Gauss-Jordan reduction: each pivot is scaled to
    // 1 and its column is cleared above and below in the same group.
    const WorkedElimination worked = workElimination(builtModel(c.typed));
    EXPECT_EQ(entriesOf(worked.start), c.start);
    // ASSERT rather than EXPECT, because the loop below indexes worked.groups up to the expected
    // size.
    ASSERT_EQ(worked.groups.size(), c.groups.size());
    for (std::size_t g = 0; g < c.groups.size(); ++g) {
        SCOPED_TRACE("group " + std::to_string(g + 1));
        // The engine counts columns and rows from 0, the cases from 1.
        EXPECT_EQ(worked.groups[g].column + 1, c.groups[g].column);
        EXPECT_EQ(worked.groups[g].row + 1, c.groups[g].row);
        EXPECT_EQ(describe(worked.groups[g].operations), c.groups[g].operations);
        EXPECT_EQ(entriesOf(worked.groups[g].after), c.groups[g].after);
    }
    EXPECT_EQ(worked.kind(), c.kind);
    std::vector<int> pivots;
    // pivotColumns holds uint8_t. Pushing column + 1 into an int vector promotes it, so the
    // comparison is between numbers and a failure prints digits, not characters.
    for (const std::uint8_t column : worked.pivotColumns) {
        pivots.push_back(column + 1);
    }
    EXPECT_EQ(pivots, c.pivotColumns);
    // Rank equals the pivot count, and the free columns are the rest. For example, four variables
    // with pivots {1, 3} leave two free columns.
    EXPECT_EQ(worked.rankOfA(), c.pivotColumns.size());
    EXPECT_EQ(worked.freeColumns.size(), worked.variables - c.pivotColumns.size());
    std::vector<std::string> particular;
    for (const Rational& value : worked.particular) {
        particular.push_back(value.toString());
    }
    EXPECT_EQ(particular, c.particular);
    std::vector<std::vector<std::string>> directions;
    for (const auto& direction : worked.directions) {
        directions.emplace_back();
        for (const Rational& value : direction) {
            directions.back().push_back(value.toString());
        }
    }
    EXPECT_EQ(directions, c.directions);
    // None of these cases has an entry beyond the double range.
    EXPECT_TRUE(worked.beyondRange.empty());
}

// Every entry of the example system already prints as its own rational, so the textbook cases use
// it both as typed and as start.
const Texts textbook = test_support::exampleTexts();

// Worked numbers: in textbook_3x3, R1 *= 1/2 turns 2, 1, −1, 8 into 1, 1/2, −1/2, 4. A group with
// no operations, such as the second in the swap case, means the pivot is already 1 and its column
// already clear. In the zero-column case, column 2 is all 0, so the second pivot moves to column 3
// in row 2. The free x2 is set to 0 in the particular solution, and its direction is (0, 1, 0). In
// the tenths case, R2 += −1 R1 gives 3/10 − 10 = −97/10. A last row 0 0 0 1 gives kind none with
// an empty particular.
INSTANTIATE_TEST_SUITE_P(
    Systems, WorkedByHand,
    ::testing::Values(
        WorkedCase{"textbook_3x3",
                   textbook,
                   textbook,
                   {{1,
                     1,
                     {"R1 *= 1/2", "R2 += 3 R1", "R3 += 2 R1"},
                     {{"1", "1/2", "-1/2", "4"}, {"0", "1/2", "1/2", "1"}, {"0", "2", "1", "5"}}},
                    {2,
                     2,
                     {"R2 *= 2", "R1 += -1/2 R2", "R3 += -2 R2"},
                     {{"1", "0", "-1", "3"}, {"0", "1", "1", "2"}, {"0", "0", "-1", "1"}}},
                    {3,
                     3,
                     {"R3 *= -1", "R1 += 1 R3", "R2 += -1 R3"},
                     {{"1", "0", "0", "2"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}}}},
                   SolutionKind::one,
                   {1, 2, 3},
                   {"2", "3", "-1"},
                   {}},
        WorkedCase{"swap_when_the_first_entry_is_0",
                   {{"0", "1", "2"}, {"1", "0", "3"}},
                   {{"0", "1", "2"}, {"1", "0", "3"}},
                   {{1, 1, {"R1 <-> R2"}, {{"1", "0", "3"}, {"0", "1", "2"}}},
                    {2, 2, {}, {{"1", "0", "3"}, {"0", "1", "2"}}}},
                   SolutionKind::one,
                   {1, 2},
                   {"3", "2"},
                   {}},
        WorkedCase{"zero_column_leaves_its_variable_free",
                   {{"1", "0", "1", "2"}, {"2", "0", "1", "3"}, {"1", "0", "-1", "0"}},
                   {{"1", "0", "1", "2"}, {"2", "0", "1", "3"}, {"1", "0", "-1", "0"}},
                   {{1,
                     1,
                     {"R2 += -2 R1", "R3 += -1 R1"},
                     {{"1", "0", "1", "2"}, {"0", "0", "-1", "-1"}, {"0", "0", "-2", "-2"}}},
                    {3,
                     2,
                     {"R2 *= -1", "R1 += -1 R2", "R3 += 2 R2"},
                     {{"1", "0", "0", "1"}, {"0", "0", "1", "1"}, {"0", "0", "0", "0"}}}},
                   SolutionKind::infinitelyMany,
                   {1, 3},
                   {"1", "0", "1"},
                   {{"0", "1", "0"}}},
        WorkedCase{"two_equations_in_four_variables",
                   {{"1", "2", "0", "1", "3"}, {"2", "4", "1", "3", "7"}},
                   {{"1", "2", "0", "1", "3"}, {"2", "4", "1", "3", "7"}},
                   {{1, 1, {"R2 += -2 R1"}, {{"1", "2", "0", "1", "3"}, {"0", "0", "1", "1", "1"}}},
                    {3, 2, {}, {{"1", "2", "0", "1", "3"}, {"0", "0", "1", "1", "1"}}}},
                   SolutionKind::infinitelyMany,
                   {1, 3},
                   {"3", "0", "1", "0"},
                   {{"-2", "1", "0", "0"}, {"-1", "0", "-1", "1"}}},
        WorkedCase{"four_equations_in_two_variables",
                   {{"1", "1", "3"}, {"1", "-1", "1"}, {"2", "1", "5"}, {"0", "2", "2"}},
                   {{"1", "1", "3"}, {"1", "-1", "1"}, {"2", "1", "5"}, {"0", "2", "2"}},
                   {{1,
                     1,
                     {"R2 += -1 R1", "R3 += -2 R1"},
                     {{"1", "1", "3"}, {"0", "-2", "-2"}, {"0", "-1", "-1"}, {"0", "2", "2"}}},
                    {2,
                     2,
                     {"R2 *= -1/2", "R1 += -1 R2", "R3 += 1 R2", "R4 += -2 R2"},
                     {{"1", "0", "2"}, {"0", "1", "1"}, {"0", "0", "0"}, {"0", "0", "0"}}}},
                   SolutionKind::one,
                   {1, 2},
                   {"2", "1"},
                   {}},
        WorkedCase{
            "typed_tenths_and_two_and_a_half_are_exact",
            {{"0.1", "2.5", "1"}, {"1", "0", "0.3"}},
            {{"1/10", "5/2", "1"}, {"1", "0", "3/10"}},
            {{1, 1, {"R1 *= 10", "R2 += -1 R1"}, {{"1", "25", "10"}, {"0", "-25", "-97/10"}}},
             {2, 2, {"R2 *= -1/25", "R1 += -25 R2"}, {{"1", "0", "3/10"}, {"0", "1", "97/250"}}}},
            SolutionKind::one,
            {1, 2},
            {"3/10", "97/250"},
            {}},
        // A typed fraction starts as itself, and the rows work over its denominator.
        WorkedCase{"typed_third",
                   {{"1/3", "1", "1"}, {"1", "-3", "0"}},
                   {{"1/3", "1", "1"}, {"1", "-3", "0"}},
                   {{1, 1, {"R1 *= 3", "R2 += -1 R1"}, {{"1", "3", "3"}, {"0", "-6", "-3"}}},
                    {2, 2, {"R2 *= -1/6", "R1 += -3 R2"}, {{"1", "0", "3/2"}, {"0", "1", "1/2"}}}},
                   SolutionKind::one,
                   {1, 2},
                   {"3/2", "1/2"},
                   {}},
        WorkedCase{
            "fractions_beside_decimals_in_one_equation",
            {{"0.5", "1/3", "1E-3/7"}, {"2", "1", "0.1"}},
            {{"1/2", "1/3", "1/7000"}, {"2", "1", "1/10"}},
            {{1, 1, {"R1 *= 2", "R2 += -2 R1"}, {{"1", "2/3", "1/3500"}, {"0", "-1/3", "87/875"}}},
             {2,
              2,
              {"R2 *= -3", "R1 += -2/3 R2"},
              {{"1", "0", "697/3500"}, {"0", "1", "-261/875"}}}},
            SolutionKind::one,
            {1, 2},
            {"697/3500", "-261/875"},
            {}},
        WorkedCase{"no_solution_through_a_swap",
                   {{"0", "1", "1", "1"}, {"1", "1", "2", "3"}, {"1", "2", "3", "5"}},
                   {{"0", "1", "1", "1"}, {"1", "1", "2", "3"}, {"1", "2", "3", "5"}},
                   {{1,
                     1,
                     {"R1 <-> R2", "R3 += -1 R1"},
                     {{"1", "1", "2", "3"}, {"0", "1", "1", "1"}, {"0", "1", "1", "2"}}},
                    {2,
                     2,
                     {"R1 += -1 R2", "R3 += -1 R2"},
                     {{"1", "0", "1", "2"}, {"0", "1", "1", "1"}, {"0", "0", "0", "1"}}}},
                   SolutionKind::none,
                   {1, 2},
                   {},
                   {}}),
    test_names::byName);

// Like ExpectedGroup, but with the phase, because a path may record forward, backward or reduce
// groups.
struct PathGroup {
    Phase phase;
    int column; // from 1
    int row;    // from 1
    std::vector<std::string> operations;
    Texts after;
};

// The solution is the particular solution as texts. Every path here ends at a unique solution.
struct PathCase {
    const char* name;
    Path path;
    Texts typed;
    std::vector<PathGroup> groups;
    std::vector<std::string> solution;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class WorkedByPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(WorkedByPath, records_the_operations_and_matrices_of_the_path) {
    const PathCase& c = GetParam();
    // Running the same typed system along different paths must change only the recorded steps, not
    // the answer.
    const WorkedElimination worked = workElimination(builtModel(c.typed), c.path);
    EXPECT_EQ(worked.path, c.path);
    ASSERT_EQ(worked.groups.size(), c.groups.size());
    for (std::size_t g = 0; g < c.groups.size(); ++g) {
        SCOPED_TRACE("group " + std::to_string(g + 1));
        EXPECT_EQ(worked.groups[g].phase, c.groups[g].phase);
        EXPECT_EQ(worked.groups[g].column + 1, c.groups[g].column);
        EXPECT_EQ(worked.groups[g].row + 1, c.groups[g].row);
        EXPECT_EQ(describe(worked.groups[g].operations), c.groups[g].operations);
        EXPECT_EQ(entriesOf(worked.groups[g].after), c.groups[g].after);
    }
    std::vector<std::string> solution;
    for (const Rational& value : worked.particular) {
        solution.push_back(value.toString());
    }
    EXPECT_EQ(solution, c.solution);
    // The reduced matrix Solve writes, whichever matrix the path ends at.
    EXPECT_EQ(entriesOf(worked.reducedMatrix()),
              entriesOf(workElimination(builtModel(c.typed)).finalMatrix()));
}

// The 1 rule's system: column x1 has a −1 above a 1, column x2 then a 4 above a −1.
const Texts oneBelow = {{"2", "1", "1", "7"}, {"-1", "3", "1", "4"}, {"1", "1", "2", "9"}};

// The echelon form that forward elimination with the first-non-zero rule reaches on the example
// system, for instance R3 = (0, 2, 1, 5) − 4·(0, 1/2, 1/2, 1) = (0, 0, −1, 1). Both the second and
// the third forward groups end here, because the last column needs no forward operation.
const Texts exampleEchelon = {
    {"2", "1", "-1", "8"}, {"0", "1/2", "1/2", "1"}, {"0", "0", "-1", "1"}};
// The echelon form under the largest-pivot rule. Its third row comes from (0, 1/3, 1/3, 2/3) −
// 1/5·(0, 5/3, 2/3, 13/3), which gives 1/5 and −1/5.
const Texts largestEchelon = {
    {"-3", "-1", "2", "-11"}, {"0", "5/3", "2/3", "13/3"}, {"0", "0", "1/5", "-1/5"}};

// The gaussian forward phase leaves pivots unscaled and clears only below them. forwardBackward
// then goes from the last pivot to the first, scaling each to 1 and clearing above it. gaussJordan
// does both for each column in one reduce group. Under the largest rule, column 1 holds 2, −3, −2,
// so the −3 in R2 is swapped up. Under the one rule, oneBelow's column 1 holds 2, −1, 1, so the 1
// in R3 is taken. In every textbook path the answer stays 2, 3, −1.
INSTANTIATE_TEST_SUITE_P(
    Paths, WorkedByPath,
    ::testing::Values(
        PathCase{"example_gaussian",
                 {Method::gaussian, PivotRule::firstNonZero},
                 textbook,
                 {{Phase::forward,
                   1,
                   1,
                   {"R2 += 3/2 R1", "R3 += 1 R1"},
                   {{"2", "1", "-1", "8"}, {"0", "1/2", "1/2", "1"}, {"0", "2", "1", "5"}}},
                  {Phase::forward, 2, 2, {"R3 += -4 R2"}, exampleEchelon},
                  {Phase::forward, 3, 3, {}, exampleEchelon}},
                 {"2", "3", "-1"}},
        PathCase{"example_forward_backward",
                 {Method::forwardBackward, PivotRule::firstNonZero},
                 textbook,
                 {{Phase::forward,
                   1,
                   1,
                   {"R2 += 3/2 R1", "R3 += 1 R1"},
                   {{"2", "1", "-1", "8"}, {"0", "1/2", "1/2", "1"}, {"0", "2", "1", "5"}}},
                  {Phase::forward, 2, 2, {"R3 += -4 R2"}, exampleEchelon},
                  {Phase::forward, 3, 3, {}, exampleEchelon},
                  {Phase::backward,
                   3,
                   3,
                   {"R3 *= -1", "R1 += 1 R3", "R2 += -1/2 R3"},
                   {{"2", "1", "0", "7"}, {"0", "1/2", "0", "3/2"}, {"0", "0", "1", "-1"}}},
                  {Phase::backward,
                   2,
                   2,
                   {"R2 *= 2", "R1 += -1 R2"},
                   {{"2", "0", "0", "4"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}}},
                  {Phase::backward,
                   1,
                   1,
                   {"R1 *= 1/2"},
                   {{"1", "0", "0", "2"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}}}},
                 {"2", "3", "-1"}},
        // Partial pivoting: R1 ↔ R2 first, for the −3, then R2 ↔ R3 for 5/3 over 1/3.
        PathCase{
            "example_gauss_jordan_largest",
            {Method::gaussJordan, PivotRule::largest},
            textbook,
            {{Phase::reduce,
              1,
              1,
              {"R1 <-> R2", "R1 *= -1/3", "R2 += -2 R1", "R3 += 2 R1"},
              {{"1", "1/3", "-2/3", "11/3"},
               {"0", "1/3", "1/3", "2/3"},
               {"0", "5/3", "2/3", "13/3"}}},
             {Phase::reduce,
              2,
              2,
              {"R2 <-> R3", "R2 *= 3/5", "R1 += -1/3 R2", "R3 += -1/3 R2"},
              {{"1", "0", "-4/5", "14/5"}, {"0", "1", "2/5", "13/5"}, {"0", "0", "1/5", "-1/5"}}},
             {Phase::reduce,
              3,
              3,
              {"R3 *= 5", "R1 += 4/5 R3", "R2 += -2/5 R3"},
              {{"1", "0", "0", "2"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}}}},
            {"2", "3", "-1"}},
        PathCase{
            "example_gaussian_largest",
            {Method::gaussian, PivotRule::largest},
            textbook,
            {{Phase::forward,
              1,
              1,
              {"R1 <-> R2", "R2 += 2/3 R1", "R3 += -2/3 R1"},
              {{"-3", "-1", "2", "-11"}, {"0", "1/3", "1/3", "2/3"}, {"0", "5/3", "2/3", "13/3"}}},
             {Phase::forward, 2, 2, {"R2 <-> R3", "R3 += -1/5 R2"}, largestEchelon},
             {Phase::forward, 3, 3, {}, largestEchelon}},
            {"2", "3", "-1"}},
        PathCase{
            "example_forward_backward_largest",
            {Method::forwardBackward, PivotRule::largest},
            textbook,
            {{Phase::forward,
              1,
              1,
              {"R1 <-> R2", "R2 += 2/3 R1", "R3 += -2/3 R1"},
              {{"-3", "-1", "2", "-11"}, {"0", "1/3", "1/3", "2/3"}, {"0", "5/3", "2/3", "13/3"}}},
             {Phase::forward, 2, 2, {"R2 <-> R3", "R3 += -1/5 R2"}, largestEchelon},
             {Phase::forward, 3, 3, {}, largestEchelon},
             {Phase::backward,
              3,
              3,
              {"R3 *= 5", "R1 += -2 R3", "R2 += -2/3 R3"},
              {{"-3", "-1", "0", "-9"}, {"0", "5/3", "0", "5"}, {"0", "0", "1", "-1"}}},
             {Phase::backward,
              2,
              2,
              {"R2 *= 3/5", "R1 += 1 R2"},
              {{"-3", "0", "0", "-6"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}}},
             {Phase::backward,
              1,
              1,
              {"R1 *= -1/3"},
              {{"1", "0", "0", "2"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}}}},
            {"2", "3", "-1"}},
        // The first 1 over the −1 above it, then a −1 where there is no 1: no scaling needed
        // for x1, a scaling by −1 for x2.
        PathCase{"one_below_gauss_jordan",
                 {Method::gaussJordan, PivotRule::one},
                 oneBelow,
                 {{Phase::reduce,
                   1,
                   1,
                   {"R1 <-> R3", "R2 += 1 R1", "R3 += -2 R1"},
                   {{"1", "1", "2", "9"}, {"0", "4", "3", "13"}, {"0", "-1", "-3", "-11"}}},
                  {Phase::reduce,
                   2,
                   2,
                   {"R2 <-> R3", "R2 *= -1", "R1 += -1 R2", "R3 += -4 R2"},
                   {{"1", "0", "-1", "-2"}, {"0", "1", "3", "11"}, {"0", "0", "-9", "-31"}}},
                  {Phase::reduce,
                   3,
                   3,
                   {"R3 *= -1/9", "R1 += 1 R3", "R2 += -3 R3"},
                   {{"1", "0", "0", "13/9"}, {"0", "1", "0", "2/3"}, {"0", "0", "1", "31/9"}}}},
                 {"13/9", "2/3", "31/9"}},
        PathCase{"one_below_gaussian",
                 {Method::gaussian, PivotRule::one},
                 oneBelow,
                 {{Phase::forward,
                   1,
                   1,
                   {"R1 <-> R3", "R2 += 1 R1", "R3 += -2 R1"},
                   {{"1", "1", "2", "9"}, {"0", "4", "3", "13"}, {"0", "-1", "-3", "-11"}}},
                  {Phase::forward,
                   2,
                   2,
                   {"R2 <-> R3", "R3 += 4 R2"},
                   {{"1", "1", "2", "9"}, {"0", "-1", "-3", "-11"}, {"0", "0", "-9", "-31"}}},
                  {Phase::forward,
                   3,
                   3,
                   {},
                   {{"1", "1", "2", "9"}, {"0", "-1", "-3", "-11"}, {"0", "0", "-9", "-31"}}}},
                 {"13/9", "2/3", "31/9"}}),
    test_names::byName);

// Only the operations of the first group are checked, so each case isolates one choice of pivot
// row.
struct PivotChoiceCase {
    const char* name;
    PivotRule rule;
    Texts typed;
    std::vector<std::string> firstOperations; // of Gauss-Jordan's first pivot column
};

// Which row gives the first pivot, by the rules where they differ: entries compared as the exact
// fractions they are, whatever each row's common denominator.
TEST(PivotRules, take_the_row_each_rule_names) {
    // Largest with a tie below: |−2| = |2|, so the earlier row 2 wins. A tie with the current row
    // keeps it, with no swap. 0.5 and 1/2 are equal exactly, so there is no swap.
    // 0.333333333333334 is 166666666666667/500000000000000, just above 1/3, so it wins, and its
    // reciprocal is the scale factor. The one rule prefers a 1 to an earlier −1 and takes the row
    // with 1/3 beside its 1 unscaled. With neither a 1 nor a −1, it takes the first non-zero
    // entry, 3.
    const std::vector<PivotChoiceCase> cases = {
        {"largest_tie_below_takes_the_first",
         PivotRule::largest,
         {{"1", "1", "3"}, {"-2", "1", "0"}, {"2", "3", "8"}},
         {"R1 <-> R2", "R1 *= -1/2", "R2 += -1 R1", "R3 += -2 R1"}},
        {"largest_tie_with_the_current_row_keeps_it",
         PivotRule::largest,
         {{"-2", "1", "0"}, {"2", "3", "8"}},
         {"R1 *= -1/2", "R2 += -2 R1"}},
        {"largest_tie_of_a_decimal_and_a_fraction",
         PivotRule::largest,
         {{"0.5", "1", "1"}, {"1/2", "0", "1"}},
         {"R1 *= 2", "R2 += -1/2 R1"}},
        {"largest_by_one_in_the_15th_digit",
         PivotRule::largest,
         {{"1/3", "1", "1"}, {"0.333333333333334", "0", "1"}},
         {"R1 <-> R2", "R1 *= 500000000000000/166666666666667", "R2 += -1/3 R1"}},
        {"one_takes_a_1_over_an_earlier_minus_1",
         PivotRule::one,
         {{"2", "1", "3"}, {"-1", "1", "0"}, {"1", "3", "8"}},
         {"R1 <-> R3", "R2 += 1 R1", "R3 += -2 R1"}},
        {"one_takes_the_first_minus_1_without_a_1",
         PivotRule::one,
         {{"2", "1", "3"}, {"3", "1", "0"}, {"-1", "3", "8"}},
         {"R1 <-> R3", "R1 *= -1", "R2 += -3 R1", "R3 += -2 R1"}},
        {"one_that_is_a_third_times_3",
         PivotRule::one,
         {{"2", "1", "3"}, {"1", "1/3", "0"}},
         {"R1 <-> R2", "R2 += -2 R1"}},
        {"one_without_either_takes_the_first_non_zero",
         PivotRule::one,
         {{"0", "1", "3"}, {"3", "1", "0"}, {"2", "3", "8"}},
         {"R1 <-> R2", "R1 *= 1/3", "R3 += -2 R1"}},
    };
    // SCOPED_TRACE tags each failure with the case name, because all cases share one test.
    for (const PivotChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkedElimination worked =
            workElimination(builtModel(c.typed), {Method::gaussJordan, c.rule});
        // front() on an empty vector would be undefined, so the test stops here instead.
        ASSERT_FALSE(worked.groups.empty());
        EXPECT_EQ(describe(worked.groups.front().operations), c.firstOperations);
    }
}

// The expected lines use U+2212 for minus and U+00B7 for multiplication, as the text form writes
// them.
struct BackSubstitutionCase {
    const char* name;
    Texts typed;
    std::vector<std::string> lines; // of the text form's section
};

// The section of the text form from its heading to the next one.
std::vector<std::string> sectionLines(const std::string& text, const std::string& heading) {
    // The search key wraps the heading in newlines, so only a whole heading line matches. Adding
    // heading.size() + 2 skips the leading newline, the heading and its trailing newline, so the
    // first line read is the section's first line.
    std::vector<std::string> lines;
    std::istringstream in(text.substr(text.find("\n" + heading + "\n") + heading.size() + 2));
    // The section ends at the first empty line or at the end of the text.
    for (std::string line; std::getline(in, line) && !line.empty();) {
        lines.push_back(line);
    }
    return lines;
}

// Back substitution needs an echelon form that is not reduced, so the path is gaussian with
// first-non-zero. Free variables are named first as t1, and so on. Pivot rows are solved from the
// last up. In free_variable_first, R2 − 2·R1 = (0, 0, 1, 1) gives x3 = 1, so x1 = 4 − 2·t1 − 1 = 3
// − 2·t1.
TEST(BackSubstitution, solves_each_pivot_row_from_the_last_up_in_sentences) {
    const std::vector<BackSubstitutionCase> cases = {
        {"example",
         textbook,
         {"From R3: \u2212x3 = 1, so x3 = \u22121.",
          "From R2: (1/2)\u00b7x2 + (1/2)\u00b7x3 = 1, so x2 = 2 \u2212 x3 = 3.",
          "From R1: 2\u00b7x1 + x2 \u2212 x3 = 8, so x1 = 4 \u2212 (1/2)\u00b7x2 + (1/2)\u00b7x3 = "
          "2."}},
        {"free_variable_first",
         {{"1", "2", "1", "4"}, {"2", "4", "3", "9"}},
         {"x2 = t1 (free)", "From R2: x3 = 1, so x3 = 1.",
          "From R1: x1 + 2\u00b7x2 + x3 = 4, so x1 = 4 \u2212 2\u00b7x2 \u2212 x3 = 3 \u2212 "
          "2\u00b7t1."}},
        {"zero_right_hand_side_and_a_free_variable_last",
         {{"2", "-4", "2", "0"}, {"1", "1", "1", "3"}},
         {"x3 = t1 (free)", "From R2: 3\u00b7x2 = 3, so x2 = 1.",
          "From R1: 2\u00b7x1 \u2212 4\u00b7x2 + 2\u00b7x3 = 0, so x1 = 2\u00b7x2 \u2212 x3 = 2 "
          "\u2212 t1."}},
    };
    for (const BackSubstitutionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkedElimination worked =
            workElimination(builtModel(c.typed), {Method::gaussian, PivotRule::firstNonZero});
        // Comparing whole lines checks the coefficient formatting too: a coefficient of 1 is
        // omitted, and fractions are written in parentheses.
        EXPECT_EQ(sectionLines(stepsText(worked), "Back substitution"), c.lines);
    }
}

// The row is where the reduced matrix holds 0 = value, counted from 1. The combination has one
// coefficient per typed equation.
struct ContradictionCase {
    const char* name;
    Texts typed;
    int row; // from 1
    std::string value;
    std::vector<std::string> combination;
};

// The combination is checked twice: as the expected coefficients, and by adding up the typed
// equations with them, which must give the row 0 = c.
TEST(Contradiction, names_its_row_and_the_typed_equations_that_give_it) {
    // Worked numbers: in tenths, −3·(0.1, 0.2, 0.3) + (0.3, 0.6, 0.91) = (0, 0, 0.01), so the
    // value is 1/100. In twice_the_first_less_the_third, −2·(1, 1, 1) + (2, 2, −3) = (0, 0, −5).
    // An all-zero equation with right-hand side 7 is its own contradiction, with combination (0,
    // 1).
    const std::vector<ContradictionCase> cases = {
        {"through_a_swap",
         {{"0", "1", "1", "1"}, {"1", "1", "2", "3"}, {"1", "2", "3", "5"}},
         3,
         "1",
         {"-1", "-1", "1"}},
        {"twice_the_first_less_the_third",
         {{"1", "1", "1"}, {"1", "-1", "0"}, {"2", "2", "-3"}},
         3,
         "-5",
         {"-2", "0", "1"}},
        {"zero_equation_with_a_right_hand_side",
         {{"1", "2", "3"}, {"0", "0", "7"}},
         2,
         "7",
         {"0", "1"}},
        {"tenths", {{"0.1", "0.2", "0.3"}, {"0.3", "0.6", "0.91"}}, 2, "1/100", {"-3", "1"}},
        {"typed_third", {{"1/3", "1", "1"}, {"1", "3", "4"}}, 2, "1", {"-3", "1"}},
    };
    for (const ContradictionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkedElimination worked = workElimination(builtModel(c.typed));
        // ASSERTs, because the checks below dereference contradiction.
        ASSERT_EQ(worked.kind(), SolutionKind::none);
        ASSERT_TRUE(worked.contradiction.has_value());
        EXPECT_EQ(worked.contradiction->row + 1, c.row);
        EXPECT_EQ(worked.contradiction->value.toString(), c.value);
        std::vector<std::string> combination;
        for (const Rational& value : worked.contradiction->combination) {
            combination.push_back(value.toString());
        }
        EXPECT_EQ(combination, c.combination);
        // The contradiction row adds exactly one pivot, in the right-hand-side column, so the
        // augmented rank is one more than A's.
        EXPECT_EQ(worked.rankOfAugmented(), worked.rankOfA() + 1);
        EXPECT_TRUE(worked.particular.empty());
        // The loop runs over every column, the right-hand side included. Each coefficient column
        // must sum to 0, and the last must sum to the value. exactValueOf reads the typed texts
        // exactly, so 0.91 is not rounded.
        for (std::size_t j = 0; j < c.typed.front().size(); ++j) {
            mpq_class sum = 0;
            for (std::size_t i = 0; i < c.typed.size(); ++i) {
                sum += toMpq(worked.contradiction->combination[i]) *
                       testing::exactValueOf(c.typed[i][j]);
            }
            // j + 1 equal to the row length picks the right-hand-side column.
            EXPECT_EQ(sum, j + 1 == c.typed.front().size() ? mpq_class(c.value) : 0)
                << "column " << j;
        }
    }
}

// Two free variables: A·(p + t1·v1 + t2·v2) = b for any t1 and t2, here random rationals.
TEST(GeneralSolution, satisfies_every_equation_for_any_parameters) {
    // Four equations in five unknowns with decimal entries. The assert message below gives rank 3,
    // which leaves two free variables.
    const Texts typed = {{"1", "2", "-1", "0", "3", "4"},
                         {"2", "4", "0", "1", "1", "7"},
                         {"0", "0", "1", "0.5", "-2.5", "-0.5"},
                         {"1", "0", "0", "0", "1", "2"}};
    const WorkedElimination worked = workElimination(builtModel(typed));
    ASSERT_EQ(worked.kind(), SolutionKind::infinitelyMany);
    ASSERT_EQ(worked.directions.size(), 2U) << "rank 3 in 5 variables";
    // A fixed seed makes every trial repeat on each run.
    std::mt19937 random(5);
    for (int trial = 0; trial < 20; ++trial) {
        // Each trial starts from the particular solution and adds a random multiple of each
        // direction.
        std::vector<mpq_class> x(5);
        for (std::size_t j = 0; j < 5; ++j) {
            x[j] = toMpq(worked.particular[j]);
        }
        for (const auto& direction : worked.directions) {
            // The numerator lies in −1000..1000 and the denominator in 1..97. A numerator of 0
            // just leaves that direction out.
            mpq_class t(static_cast<long>(random() % 2001) - 1000,
                        static_cast<unsigned long>(1 + random() % 97));
            // gmpxx does not reduce an mpq_class built from a numerator and a denominator, and
            // GMP's rational arithmetic expects canonical operands, so this must come before t is
            // used.
            t.canonicalize();
            for (std::size_t j = 0; j < 5; ++j) {
                x[j] += t * toMpq(direction[j]);
            }
        }
        for (const auto& equation : typed) {
            mpq_class left = 0;
            for (std::size_t j = 0; j < 5; ++j) {
                left += testing::exactValueOf(equation[j]) * x[j];
            }
            // The arithmetic is all exact, so equality is checked exactly, with no tolerance.
            EXPECT_EQ(left, testing::exactValueOf(equation[5])) << "trial " << trial;
        }
    }
}

// With row 0, the column and value are not used.
struct RangeCase {
    const char* name;
    Texts typed;
    int row;    // from 1; 0 when every entry fits a double
    int column; // from 1, the right-hand side last
    std::string value;
};

// Where Solve stops with "Floating point overflow", the steps keep the exact values and say
// which entry does not fit; the boundary is where the nearest double is beyond the range.
TEST(BeyondTheDoubleRange, names_the_entry_that_Solve_cannot_write) {
    // Ten to the 600th, written out in digits, which is 1E300 divided by 1E-300.
    const std::string tenTo600 = "1" + std::string(600, '0');
    // answer_1E600: x1 = 1E300/1E-300 = 1E600. In free_column_entry_1E600, row 2 is twice row 1,
    // so column 2 is free, and its entry becomes 1E600 after row 1 is scaled. The boundary cases
    // divide by 1E-10 and so give 1.797693134862316E308, which has no finite nearest double, and
    // 1.7976931348623157E308, which does. 1E-20/1E300 = 1E-320 is subnormal, so it still counts as
    // within.
    const std::vector<RangeCase> cases = {
        {"answer_1E600", {{"1E-300", "0", "1E300"}, {"0", "1", "1"}}, 1, 3, tenTo600},
        {"free_column_entry_1E600",
         {{"1E-300", "1E300", "0"}, {"2E-300", "2E300", "0"}},
         1,
         2,
         tenTo600},
        {"just_above_the_largest_double_s_half_way",
         {{"1E-10", "0", "1.797693134862316E298"}, {"0", "1", "1"}},
         1,
         3,
         "1797693134862316" + std::string(293, '0')},
        {"just_below_it", {{"1E-10", "0", "1.7976931348623157E298"}, {"0", "1", "1"}}, 0, 0, ""},
        {"subnormal_is_within", {{"1E300", "0", "1E-20"}, {"0", "1", "1"}}, 0, 0, ""},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EquationModel model = builtModel(c.typed);
        const WorkedElimination worked = workElimination(model);
        // eliminate works on a model it can change, so it gets a copy, and both solvers see the
        // same input.
        EquationModel solved = model;
        if (c.row == 0) {
            EXPECT_TRUE(worked.beyondRange.empty());
            EXPECT_NO_THROW(eliminate(solved));
            continue;
        }
        // The floating solver must throw exactly where the steps report an entry beyond range, so
        // the two agree.
        EXPECT_THROW(eliminate(solved), OverflowError);
        ASSERT_FALSE(worked.beyondRange.empty());
        EXPECT_EQ(worked.beyondRange.front().row + 1, c.row);
        EXPECT_EQ(worked.beyondRange.front().column + 1, c.column);
        // The exact matrix keeps the value that could not be written, such as all 601 digits of
        // ten to the 600th.
        EXPECT_EQ(worked.finalMatrix().entry(c.row - 1, c.column - 1).toString(), c.value);
    }
}

struct EntriesCase {
    const char* name;
    Texts typed;
    std::vector<std::string> beyond;   // "row,column" from 1, the right-hand side last
    std::vector<std::string> tooSmall; // the same
};

// Turns reported entries into "row,column" texts counted from 1, so the expected lists read like
// the headings.
std::vector<std::string> positions(const std::vector<OutOfDoubleRange>& entries) {
    std::vector<std::string> texts;
    for (const OutOfDoubleRange& e : entries) {
        texts.push_back(std::to_string(e.row + 1) + "," + std::to_string(e.column + 1));
    }
    return texts;
}

// Every entry beyond the range is found, not only the first; an entry that is not 0 but whose
// nearest double is (at most half the smallest subnormal) is too small, and Solve writes 0 there.
// Where Solve stops at an overflow, or finds no solution, it writes nothing: nothing is too small.
TEST(BeyondTheDoubleRange, finds_every_entry_beyond_it_and_every_one_too_small) {
    // 1E-300/1E300 = 1E-600 is far below any subnormal. The smallest subnormal double is about
    // 4.9E-324, so 2.4E-324 rounds to 0 and counts as too small, while 2.5E-324 rounds to that
    // subnormal and does not. In an_overflow_hides_the_too_small, R2's 1E-600 goes unreported
    // because R1 overflows. In no_solution, the reduced rows end in 0 = 1E-300, so nothing is
    // written and nothing is too small.
    const std::vector<EntriesCase> cases = {
        {"two_answers_beyond",
         {{"1E-300", "0", "1E300"}, {"0", "1E-300", "-2E300"}},
         {"1,3", "2,3"},
         {}},
        {"an_overflow_hides_the_too_small",
         {{"1E-300", "0", "1E300"}, {"0", "1E300", "1E-300"}},
         {"1,3"},
         {}},
        {"two_answers_too_small",
         {{"1E300", "0", "1E-300"}, {"0", "1E300", "-3E-300"}},
         {},
         {"1,3", "2,3"}},
        {"free_column_entry_too_small",
         {{"1E300", "1E-300", "0"}, {"2E300", "2E-300", "0"}},
         {},
         {"1,2"}},
        {"below_half_the_smallest_subnormal",
         {{"1E300", "0", "2.4E-24"}, {"0", "1", "1"}},
         {},
         {"1,3"}},
        {"above_it_the_smallest_subnormal", {{"1E300", "0", "2.5E-24"}, {"0", "1", "1"}}, {}, {}},
        {"no_solution", {{"1E300", "1E-300"}, {"1E300", "2E-300"}}, {}, {}},
    };
    for (const EntriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EquationModel model = builtModel(c.typed);
        const WorkedElimination worked = workElimination(model);
        EXPECT_EQ(positions(worked.beyondRange), c.beyond);
        EXPECT_EQ(positions(worked.tooSmall), c.tooSmall);
        EquationModel solved = model;
        if (!c.beyond.empty()) {
            EXPECT_THROW(eliminate(solved), OverflowError);
            continue;
        }
        // ASSERT_NO_THROW, because the loop below reads the solution eliminate writes.
        ASSERT_NO_THROW(eliminate(solved));
        for (const OutOfDoubleRange& e : worked.tooSmall) {
            // Only a right-hand-side entry becomes a solution value. pivotColumns maps the entry's
            // reduced row to its variable, where Solve must have written 0.
            if (e.column == worked.variables) {
                EXPECT_EQ(solved.solution[worked.pivotColumns[e.row]], 0.0);
            }
        }
    }
}

// "The system" shows a typed fraction as typed, where a third typed in 15 digits is that decimal;
// in decimals, a third is about 0.333333333333333.
TEST(TypedSystem, shows_a_typed_fraction_as_typed) {
    // The typed system is the text before the "As a matrix" heading. Only the value style varies
    // between calls.
    const auto typedSystem = [](const Texts& typed, ValueStyle values) {
        const std::string text = stepsText(workElimination(builtModel(typed)), {values, false});
        return text.substr(0, text.find("As a matrix"));
    };
    const Texts third = {{"1/3", "1", "1"}, {"1", "3", "3"}};
    // A coefficient of 1 is left out, so x2 appears bare.
    EXPECT_NE(typedSystem(third, ValueStyle::fractions).find("E1: (1/3)\u00b7x1 + x2 = 1"),
              std::string::npos)
        << typedSystem(third, ValueStyle::fractions);
    // In decimals, a third is not exact, so it is shown with ≈ and 15 digits.
    EXPECT_NE(
        typedSystem(third, ValueStyle::decimals).find("E1: (\u22480.333333333333333)\u00b7x1"),
        std::string::npos)
        << typedSystem(third, ValueStyle::decimals);
    const Texts decimals = {{"0.333333333333333", "1", "1"}, {"1", "3", "3"}};
    // A typed 15-digit decimal keeps its typed digits even in the fractions style, rather than
    // showing as the long fraction it equals.
    EXPECT_NE(typedSystem(decimals, ValueStyle::fractions).find("E1: 0.333333333333333\u00b7x1"),
              std::string::npos)
        << typedSystem(decimals, ValueStyle::fractions);
}

// A row that a pivot column leaves alone is the very row of the matrix before, and so is every
// row of a single-operation view that has not been changed yet.
TEST(Snapshots, share_the_rows_an_operation_left_unchanged) {
    // Group 1 clears column 1 with R2 += −1 R1 and R3 += −2 R1. R4 = (0, 2, 2) already has 0
    // there, so it is left alone, as the next two checks rely on.
    const WorkedElimination worked = workElimination(
        builtModel({{"1", "1", "3"}, {"1", "-1", "1"}, {"2", "1", "5"}, {"0", "2", "2"}}));
    ASSERT_EQ(worked.groups.size(), 2U);
    EXPECT_EQ(worked.groups[0].after.sharedRow(3), worked.start.sharedRow(3)) << "R4 has 0 in x1";
    EXPECT_NE(worked.groups[0].after.sharedRow(1), worked.start.sharedRow(1));
    // replayGroup gives one snapshot after each operation of the group with index 1, the second
    // group, hence the size check.
    const std::vector<MatrixSnapshot> single = replayGroup(worked, 1);
    ASSERT_EQ(single.size(), worked.groups[1].operations.size());
    // R2 *= -1/2, R1 += -1 R2, R3 += 1 R2, R4 += -2 R2: after the second, R3 and R4 are as before.
    EXPECT_EQ(single[1].sharedRow(2), worked.groups[0].after.sharedRow(2));
    EXPECT_EQ(single[1].sharedRow(3), worked.groups[0].after.sharedRow(3));
    // R1 += −1 R2 is R1's last change in the group, so after the second operation R1 already
    // equals the group's final R1.
    EXPECT_EQ(single[1].sharedRow(0), worked.groups[1].after.sharedRow(0));
    // The last replayed snapshot must match the group's recorded matrix on every row.
    EXPECT_EQ(single.back().sharedRows(), worked.groups[1].after.sharedRows());
}

TEST(WorkedElimination, refuses_an_entry_without_an_exact_value) {
    // Infinity and NaN have no rational value, so workElimination refuses a model holding either
    // with OverflowError rather than recording steps.
    for (const double bad : {INFINITY, NAN}) {
        EXPECT_THROW(workElimination(testing::modelOf({{1, 0, bad}, {0, 1, 1}})), OverflowError);
    }
}

} // namespace
} // namespace engine::steps
