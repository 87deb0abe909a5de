/*
 * Checks the practice hints: hintFor looks at a practice record or snapshot and a path (a method
 * and a pivot rule) and proposes the next row operation with a reason. Helpers convert the worked
 * elimination's operations into practice operations and apply hints one after another through
 * apply until none is left. They then compare the matrix reached with the worked elimination's
 * reduced one. The parameterized tests run nine method and pivot-rule pairs on the example system
 * and on random systems a student has first altered. A last test pins how the largest-entry rule
 * treats a 1 already in the pivot's place.
 */
#include "engine/practice/echelon_form.h"
#include "engine/practice/hint.h"
#include "engine/practice/operation_reader.h"
#include "engine/practice/practice_record.h"
#include "engine/steps/steps_support.h"
#include "engine/steps/steps_writers.h"
#include "support/decimal_separator_guard.h"
#include "support/example_system.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine::practice {
namespace {

using steps::Method;
using steps::Path;
using steps::PivotRule;
using testing::builtModel;
using testing::entriesOf;
using testing::Texts;

// Maps a worked-elimination operation onto the practice operation with the same effect, so the two
// can be compared with ==. An addMultiple becomes a replacement that keeps 1 times the target row
// and adds factor times the source row.
RowOperation fromSteps(const steps::RowOperation& operation) {
    switch (operation.kind) {
    case steps::OperationKind::swap:
        return swapOf(operation.target, operation.source);
    case steps::OperationKind::scale:
        return scalingOf(operation.target, operation.factor());
    case steps::OperationKind::addMultiple:
        break;
    }
    return replacementOf(operation.target, Rational(1), operation.source, operation.factor());
}

// The steps' operations in order; for Gaussian elimination only its forward phase's, the
// rest being back substitution.
std::vector<RowOperation> stepsOperations(const steps::WorkedElimination& worked) {
    // Flattens the pivot groups in their order, one practice operation per steps operation, with
    // nothing dropped or merged.
    std::vector<RowOperation> operations;
    for (const steps::PivotGroup& group : worked.groups) {
        for (const steps::RowOperation& operation : group.operations) {
            operations.push_back(fromSteps(operation));
        }
    }
    return operations;
}

// Applies hints until there is none, each on a matrix not yet reduced; the operations taken.
std::vector<RowOperation> followHints(PracticeRecord& record, Path path) {
    std::vector<RowOperation> taken;
    // Guards against hints that cycle. The bound is 4·(m+1)²·(n+1) operations, e.g. 256 for 3
    // equations in 3 variables; past it the test records a failure and stops instead of looping
    // forever.
    const std::size_t bound =
        4 * (record.equations + 1) * (record.variables + 1) * (record.equations + 1);
    while (const std::optional<Hint> hint = hintFor(record, path)) {
        // A hint may only be offered while the matrix is not yet reduced; on failure the streamed
        // text names the operation that was hinted.
        EXPECT_FALSE(echelonStateOf(record.current()).reduced) << operationText(hint->operation);
        apply(record, hint->operation);
        taken.push_back(hint->operation);
        if (taken.size() > bound) {
            ADD_FAILURE() << "the hints do not end";
            break;
        }
    }
    return taken;
}

// Drops each row's right-hand side, leaving the coefficient part A. The rows are taken by value,
// so the caller's matrix stays whole.
Texts coefficientsOf(Texts rows) {
    for (auto& row : rows) {
        row.pop_back();
    }
    return rows;
}

// The matrix the hints ended with against the steps' reduced one: the same whole matrix when the
// system has a solution; otherwise the same A, and a row 0 … 0 | c with c ≠ 0, since the
// contradiction rows' right-hand sides depend on the operations taken.
void expectStepsReducedForm(const steps::MatrixSnapshot& reached, const EquationModel& model,
                            Path path) {
    // worked follows the given path and decides whether a solution exists. reduced uses the
    // default path, whose final matrix serves as the reduced form to compare with.
    const steps::WorkedElimination worked = steps::workElimination(model, path);
    const steps::WorkedElimination reduced = steps::workElimination(model);
    const bool solvable = worked.kind() != steps::SolutionKind::none;
    // An ASSERT, so a matrix that is not reduced stops the check before the comparisons below.
    // Callers wrap this in ASSERT_NO_FATAL_FAILURE so that they stop too.
    ASSERT_TRUE(echelonStateOf(reached).reduced);
    if (solvable) {
        EXPECT_EQ(entriesOf(reached), entriesOf(worked.reducedMatrix()));
        EXPECT_EQ(entriesOf(reached), entriesOf(reduced.finalMatrix()));
        return;
    }
    EXPECT_EQ(coefficientsOf(entriesOf(reached)), coefficientsOf(entriesOf(reduced.finalMatrix())));
    // In a reduced matrix the rows from the rank down have zero coefficients. A nonzero last entry
    // in any of them is therefore a contradiction row.
    const std::size_t rank = echelonStateOf(reached).leadingColumns.size();
    bool contradiction = false;
    for (std::size_t i = rank; i < reached.rowCount(); ++i) {
        contradiction = contradiction || !reached.entry(i, reached.columnCount() - 1).isZero();
    }
    EXPECT_TRUE(contradiction);
}

// Where the path has no back substitution, hint after hint from the start is the steps' way
// itself; Gaussian elimination's hints are its forward phase and then the backward phase's.
void expectStepsWay(const std::vector<RowOperation>& taken, const EquationModel& model, Path path) {
    const std::vector<RowOperation> steps = stepsOperations(steps::workElimination(model, path));
    if (path.method == Method::gaussian) {
        // Checked first so that taken.begin() + steps.size() below stays within taken.
        ASSERT_GE(taken.size(), steps.size());
        EXPECT_EQ(std::vector<RowOperation>(taken.begin(), taken.begin() + steps.size()), steps);
    } else {
        // Every other method must match the steps exactly, with no further hints after them.
        EXPECT_EQ(taken, steps);
    }
}

struct PathCase {
    const char* name;
    Path path;
    // On the example: the first hint, target first, and its reason.
    const char* firstHint;
    const char* firstReason;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class HintsOnPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(HintsOnPath, first_on_the_example_is_the_steps_first_operation_with_its_reason) {
    const PathCase& c = GetParam();
    // Fixes '.' as the decimal separator for this scope, so the formatted texts compare the same
    // whatever the user's setting.
    const testing::DecimalSeparatorGuard separator('.');
    const EquationModel model = builtModel(test_support::exampleTexts());
    const std::optional<Hint> hint = hintFor(startPractice(model).start, c.path);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(operationText(hint->operation), c.firstHint);
    EXPECT_EQ(steps::formulaText(hint->reason), c.firstReason);
    // Beyond the texts, the hint must be the very first operation the worked elimination takes on
    // this path.
    EXPECT_EQ(hint->operation, stepsOperations(steps::workElimination(model, c.path)).front());
}

TEST_P(HintsOnPath, one_after_another_take_the_steps_way_to_the_reduced_form) {
    const Path path = GetParam().path;
    const EquationModel model = builtModel(test_support::exampleTexts());
    PracticeRecord record = startPractice(model);
    const std::vector<RowOperation> taken = followHints(record, path);
    ASSERT_NO_FATAL_FAILURE(expectStepsReducedForm(record.current(), model, path));
    // The reduced form of the example, with solution 2, 3, -1; every path must end at this matrix.
    EXPECT_EQ(entriesOf(record.current()),
              (Texts{{"1", "0", "0", "2"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}}));
    expectStepsWay(taken, model, path);
}

// Random systems of several shapes, a quarter singular and a quarter without a solution, each
// first taken a few operations away by a student's own choices.
class SystemMaker {
public:
    explicit SystemMaker(unsigned seed) : random_(seed) {}

    // Draws one of ten shapes (equations, variables) and entries from -4 to 4, then may tie the
    // last row to the first two.
    Texts make() {
        static const int shapes[][2] = {{2, 2}, {3, 3}, {3, 4}, {4, 3}, {4, 4},
                                        {2, 4}, {4, 2}, {5, 5}, {1, 3}, {3, 1}};
        const auto& shape = shapes[pick(std::size(shapes))];
        std::vector<std::vector<long>> rows(shape[0], std::vector<long>(shape[1] + 1));
        for (auto& row : rows) {
            for (long& entry : row) {
                entry = static_cast<long>(pick(9)) - 4;
            }
        }
        const std::size_t kind = pick(4); // 0: singular, 1: no solution, else as drawn
        // With three or more rows, kind 0 or 1 overwrites the last row with row 1 minus twice row
        // 2, which makes it dependent; kind 1 then adds 1 to its right-hand side. For example,
        // rows 1 2 | 3 and 0 1 | 1 give 1 0 | 1, or 1 0 | 2 for a system with no solution. Systems
        // of one or two equations keep their drawn rows.
        if (kind < 2 && rows.size() >= 3) {
            for (std::size_t j = 0; j < rows.back().size(); ++j) {
                rows.back()[j] = rows[0][j] - 2 * rows[1][j];
            }
            rows.back().back() += kind == 1 ? 1 : 0;
        }
        Texts texts;
        for (const auto& row : rows) {
            texts.emplace_back();
            for (const long entry : row) {
                texts.back().push_back(std::to_string(entry));
            }
        }
        return texts;
    }

    // A swap, a scaling or an addition that the student might choose.
    RowOperation studentOperation(std::uint8_t equations) {
        // The other row is (target + 1 + k) % m, with k below m - 1, so it never equals target.
        // For m = 3 and target 2, k = 0 gives row 0 and k = 1 gives row 1.
        const auto target = static_cast<std::uint8_t>(pick(equations));
        // A system of one equation has no other row: only a scaling.
        const auto other = static_cast<std::uint8_t>(
            equations > 1 ? (target + 1 + pick(equations - 1U)) % equations : target);
        // All factors are nonzero, so a scaling never wipes out a row.
        static const Rational factors[] = {Rational(2), Rational(-1), Rational(1, 3),
                                           Rational(-3, 2)};
        const Rational& factor = factors[pick(std::size(factors))];
        // With one equation only case 1, a scaling, can be drawn, since a swap or a replacement
        // needs a second row.
        switch (equations > 1 ? pick(3) : 1) {
        case 0:
            return swapOf(target, other);
        case 1:
            return scalingOf(target, factor);
        default:
            return replacementOf(target, Rational(1), other, factor);
        }
    }

    // Public so the tests draw their own counts from the same stream, which keeps each system and
    // its operations reproducible from the seed.
    std::size_t pick(std::size_t below) { return random_() % below; }

private:
    std::mt19937 random_;
};

TEST_P(HintsOnPath, from_any_reachable_matrix_reach_the_steps_reduced_form) {
    const Path path = GetParam().path;
    // Seed 2027 and 150 systems keep the run fixed. make, pick and studentOperation all advance
    // the one generator, so a change to any of them reshuffles every later system.
    SystemMaker maker(2027);
    for (int n = 0; n < 150; ++n) {
        const Texts texts = maker.make();
        SCOPED_TRACE(::testing::PrintToString(texts));
        const EquationModel model = builtModel(texts);
        PracticeRecord record = startPractice(model);
        // 0 to 3 student operations come before the hints take over.
        const std::size_t studentOperations = maker.pick(4);
        for (std::size_t k = 0; k < studentOperations; ++k) {
            apply(record, maker.studentOperation(record.equations));
        }
        const std::vector<RowOperation> taken = followHints(record, path);
        ASSERT_NO_FATAL_FAILURE(expectStepsReducedForm(record.current(), model, path));
        // Only an untouched start is expected to follow the steps' own sequence; after student
        // operations, only the end point is checked.
        if (studentOperations == 0) {
            ASSERT_NO_FATAL_FAILURE(expectStepsWay(taken, model, path));
        }
    }
}

// These texts describe the example, whose first column is 2, -3, -2. Under the first-nonzero rule
// R1's 2 is the pivot, so Gauss-Jordan scales it by 1/2 first, while Gaussian and forward-backward
// clear R2 at once, since -3 + (3/2)·2 = 0. The largest rule picks |-3| and swaps R1 and R2.
constexpr const char* halfR1 = "R1 \u2192 (1/2)\u00b7R1";
constexpr const char* halfReason = "Make the pivot 1: multiply R1 by 1/2.";
constexpr const char* clearR2 = "R2 \u2192 R2 + (3/2)\u00b7R1";
constexpr const char* clearReason = "Clear x1 from R2: add 3/2 times R1.";
constexpr const char* swapR1R2 = "R1 \u2194 R2";
constexpr const char* swapReason = "Swap R1 and R2: R1 has 2 in column x1, and R2 has the largest "
                                   "entry in absolute value, \u22123.";

// The example has no 1 in its first column, so for each method the 'one' pivot rule expects the
// same first hint as firstNonZero.
INSTANTIATE_TEST_SUITE_P(
    Paths, HintsOnPath,
    ::testing::Values(
        PathCase{"gauss_jordan_first_non_zero",
                 {Method::gaussJordan, PivotRule::firstNonZero},
                 halfR1,
                 halfReason},
        PathCase{"gauss_jordan_largest",
                 {Method::gaussJordan, PivotRule::largest},
                 swapR1R2,
                 swapReason},
        PathCase{"gauss_jordan_one", {Method::gaussJordan, PivotRule::one}, halfR1, halfReason},
        PathCase{"gaussian_first_non_zero",
                 {Method::gaussian, PivotRule::firstNonZero},
                 clearR2,
                 clearReason},
        PathCase{"gaussian_largest", {Method::gaussian, PivotRule::largest}, swapR1R2, swapReason},
        PathCase{"gaussian_one", {Method::gaussian, PivotRule::one}, clearR2, clearReason},
        PathCase{"forward_backward_first_non_zero",
                 {Method::forwardBackward, PivotRule::firstNonZero},
                 clearR2,
                 clearReason},
        PathCase{"forward_backward_largest",
                 {Method::forwardBackward, PivotRule::largest},
                 swapR1R2,
                 swapReason},
        PathCase{"forward_backward_one",
                 {Method::forwardBackward, PivotRule::one},
                 clearR2,
                 clearReason}),
    test_names::byName);

// Gauss-Jordan with the largest entry: a 1 in the pivot's place gives way to a larger entry below
// unless the last operation scaled its row or cleared with it.
TEST(HintOfTheLargestEntry, keeps_a_one_only_while_it_is_worked_on) {
    // Each case applies typed operations to a small system, then reads the next Gauss-Jordan hint
    // under the largest-entry rule.
    const struct {
        const char* name;
        Texts system;
        const char* operations;
        const char* hint;
    } cases[] = {
        {"a_typed_one_gives_way", {{"1", "1", "2"}, {"3", "1", "4"}}, "", "R1 \u2194 R2"},
        {"a_scaled_one_stays",
         {{"2", "1", "1"}, {"3", "1", "4"}},
         "R1 <-> R2; R1 -> (1/3)R1",
         "R2 \u2192 R2 \u2212 2\u00b7R1"},
        {"a_one_clearing_stays",
         {{"3", "1", "4"}, {"2", "1", "1"}, {"2", "0", "1"}},
         "R1 -> R1/3; R2 -> R2 - 2R1",
         "R3 \u2192 R3 \u2212 2\u00b7R1"},
        {"a_one_left_for_another_row_gives_way",
         {{"2", "1", "1"}, {"3", "1", "4"}},
         "R1 <-> R2; R1 -> (1/3)R1; R2 -> 2R2",
         "R1 \u2194 R2"},
    };
    // In the second case, the swap and scaling leave R1 = 1 1/3 4/3 over R2 = 2 1 1, and the 1
    // stays to clear R2. In the last case, scaling R2 by 2 afterwards turns R2 into 4 2 2 and
    // makes it the row last worked on, so the 1 gives way to the 4 and a swap is hinted again.
    const Path path{Method::gaussJordan, PivotRule::largest};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeRecord record = startPractice(builtModel(c.system));
        const OperationReading reading = readOperations(c.operations, record.equations);
        // The message after << is built only when the assertion fails, so error is dereferenced
        // only when it holds a value.
        ASSERT_FALSE(reading.error.has_value()) << reading.error->message();
        for (const RowOperation& operation : reading.operations) {
            apply(record, operation);
        }
        const std::optional<Hint> hint = hintFor(record, path);
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(operationText(hint->operation), c.hint);
    }
}

} // namespace
} // namespace engine::practice
