// What the outcome of the steps checks: the answer put back into the typed equations, and the
// determinant of a square A read from the elimination's own pivots and swaps, against FLINT's
// determinant of the same exact matrix.

#include "engine/rational_access.h"
#include "engine/steps/determinant.h"
#include "engine/steps/inverse.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/substitution_check.h"
#include "engine/steps/worked_elimination.h"
#include "steps_support.h"
#include "support/decimal_separator_guard.h"
#include "support/example_system.h"
#include "support/systems.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace engine::steps {
namespace {

using testing::Texts;

// The lines of the plain-text steps from the first that starts with `from` (after its indent)
// up to the next line that is not indented.
std::vector<std::string> linesFrom(const std::string& text, const std::string& from) {
    // Returns an empty vector when no line contains `from`. The block also ends at the end of the
    // text when every later line stays indented.
    std::istringstream in(text);
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // `from` may sit anywhere in the line, after the indent or not. The opening line is kept
        // even though it is not indented, because the indent test only applies once `inside` was
        // already set on an earlier line.
        if (!inside && line.find(from) != std::string::npos) {
            inside = true;
        } else if (inside && !line.starts_with("  ")) {
            break;
        }
        if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

// `name` names each instantiated test through test_names::ByName. `from` is the text that opens
// the block. `lines` is the whole expected block, its heading included.
struct CheckCase {
    const char* name;
    Texts system;
    const char* from;
    std::vector<std::string> lines;
};

class CheckLines : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckLines, put_the_answer_into_the_typed_equations) {
    const testing::DecimalSeparatorGuard separator('.');
    const std::string text = stepsText(workElimination(testing::builtModel(GetParam().system)));
    // On a mismatch the whole steps text is streamed, so the failure shows where the block went
    // wrong.
    EXPECT_EQ(linesFrom(text, GetParam().from), GetParam().lines) << text;
}

// The last two cases share x1 + 2x2 + x3 = 4 and 2x1 + 4x2 = 6. Their expected lines take x2 as
// the parameter, so the particular solution is (3, 0, 1): 3 + 0 + 1 = 4 and 6 + 0 = 6. The
// direction (−2, 1, 0) then gives −2 + 2 = 0 and −4 + 4 = 0.
const CheckCase checkCases[] = {
    {"one_solution",
     test_support::exampleTexts(),
     "Check, the values",
     {"Check, the values put into the typed equations:", "  E1: 2·2 + 3 − (−1) = 8 ✓",
      "  E2: −3·2 − 3 + 2·(−1) = −11 ✓", "  E3: −2·2 + 3 + 2·(−1) = −3 ✓"}},
    {"the_particular_solution",
     {{"1", "2", "1", "4"}, {"2", "4", "0", "6"}},
     "Check, the particular",
     {"Check, the particular solution (every parameter 0) put into the typed equations:",
      "  E1: 3 + 2·0 + 1 = 4 ✓", "  E2: 2·3 + 4·0 = 6 ✓"}},
    {"each_direction_with_zero_right_hand_sides",
     {{"1", "2", "1", "4"}, {"2", "4", "0", "6"}},
     "The direction of t1",
     {"The direction of t1 put into the equations with b = 0:",
      "  E1 with b = 0: (−2) + 2·1 + 0 = 0 ✓", "  E2 with b = 0: 2·(−2) + 4·1 = 0 ✓"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CheckLines, ::testing::ValuesIn(checkCases), test_names::ByName{});

TEST(CheckLines, a_system_without_a_solution_has_nothing_to_check) {
    // x1 + x2 = 1 and x1 + x2 = 2 contradict each other, so there are no values to put back and no
    // "Check" anywhere in the text.
    const Texts impossible = {{"1", "1", "1"}, {"1", "1", "2"}};
    const std::string text = stepsText(workElimination(testing::builtModel(impossible)));
    EXPECT_EQ(text.find("Check"), std::string::npos) << text;
}

// A wrong answer is said to be wrong, not ticked: the check compares, it does not assume.
TEST(CheckLines, an_answer_that_does_not_hold_is_not_ticked) {
    const testing::DecimalSeparatorGuard separator('.');
    WorkedElimination worked = workElimination(testing::builtModel(test_support::exampleTexts()));
    // The failed checks are recomputed after the overwrite, so the text reflects the changed x1
    // and not the checks stored by workElimination.
    worked.particular[0] = Rational(3);
    worked.failedChecks = failedChecksOf(worked);
    // x1 has the coefficients 2, −3 and −2, none of them zero, so x1 = 3 breaks every equation.
    ASSERT_EQ(worked.failedChecks.size(), 3U) << "x1 is in every equation";
    const std::vector<std::string> lines = linesFrom(stepsText(worked), "Check, the values");
    // Four lines: the heading plus one per equation. E1 becomes 2·3 + 3 + 1 = 10 against the typed
    // 8.
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[1], "  E1: 2·3 + 3 − (−1) = 10, not 8");
}

struct DeterminantCase {
    const char* name;
    Texts system;
    const char* line;
    // Cases that leave `path` as {} run with a value-initialised Path.
    Path path{};
};

class DeterminantLine : public ::testing::TestWithParam<DeterminantCase> {};

TEST_P(DeterminantLine, is_the_sign_of_the_swaps_times_the_pivots_as_found) {
    const testing::DecimalSeparatorGuard separator('.');
    const std::string text =
        stepsText(workElimination(testing::builtModel(GetParam().system), GetParam().path));
    // The expected lines carry their own newlines, so they only match a whole line, not part of a
    // longer one.
    EXPECT_NE(text.find(GetParam().line), std::string::npos) << text;
}

// For the example the pivots are 2, 1/2 and −1 with no swap: (−1)⁰·2·(1/2)·(−1) = −1. In
// "with_swaps" the 3, 1 and 2 sit on a cyclic permutation reached by two swaps: (+1)·6 = 6. In
// "with_one_swap" the determinant is 0·1 − 2·5 = −10. In the singular case R2 is 2·R1, so that
// line is not indented and names the column without a pivot.
const DeterminantCase determinantCases[] = {
    {"of_the_example", test_support::exampleTexts(), "\n  det A = (−1)⁰ · 2 · (1/2) · (−1) = −1\n"},
    // Partial pivoting swaps R1 and R2 for the −3, then R2 and R3 for the 5/3.
    {"of_the_example_with_partial_pivoting",
     test_support::exampleTexts(),
     "\n  det A = (−1)² · (−3) · (5/3) · (1/5) = −1\n",
     {Method::gaussJordan, PivotRule::largest}},
    // The backward phase scales the pivots the forward phase found: they are not counted twice.
    {"by_forward_and_backward_phases",
     test_support::exampleTexts(),
     "\n  det A = (−1)⁰ · 2 · (1/2) · (−1) = −1\n",
     {Method::forwardBackward, PivotRule::firstNonZero}},
    {"with_swaps",
     {{"0", "1", "0", "1"}, {"0", "0", "2", "2"}, {"3", "0", "0", "3"}},
     "\n  det A = (−1)² · 3 · 1 · 2 = 6\n"},
    {"with_one_swap", {{"0", "2", "1"}, {"5", "1", "1"}}, "\n  det A = (−1)¹ · 5 · 2 = −10\n"},
    {"of_a_singular_matrix",
     {{"1", "2", "3", "1"}, {"2", "4", "6", "2"}, {"1", "0", "1", "3"}},
     "\ndet A = 0: column x3 has no pivot.\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DeterminantLine, ::testing::ValuesIn(determinantCases),
                         test_names::ByName{});

TEST(DeterminantLine, only_a_square_matrix_has_one) {
    // A 2 × 3 A has no determinant, so no "det A" line is written.
    const Texts wide = {{"1", "2", "3", "1"}, {"2", "1", "6", "2"}};
    const std::string text = stepsText(workElimination(testing::builtModel(wide)));
    EXPECT_EQ(text.find("det A"), std::string::npos) << text;
}

StepsChoices withInverse() {
    StepsChoices choices;
    // Only the inverse flag is set; every other choice keeps StepsChoices' default.
    choices.inverse = true;
    return choices;
}

struct InverseCase {
    const char* name;
    Texts system;
    std::vector<std::string> lines; // from "Inverse of A" on
};

class InverseSection : public ::testing::TestWithParam<InverseCase> {};

// The section's lines without the steps of [A | I], which the golden files show whole: its
// heading and sentence, then from "A⁻¹:" on.
std::vector<std::string> inverseLines(const std::string& text) {
    std::vector<std::string> lines;
    // The caller first asserts that the heading is present, because find would give npos and
    // substr would then throw.
    std::istringstream in(text.substr(text.find("Inverse of A")));
    bool steps = false; // from the first matrix of [A | I] to "A⁻¹:"
    for (std::string line; std::getline(in, line);) {
        // The "A⁻¹:" line ends the skipped stretch before the push below, so it is kept.
        if (line.starts_with("A\u207b\u00b9:")) {
            steps = false;
        } else if (line.starts_with("  [ ") && lines.size() == 2) {
            steps = true;
        }
        // Blank lines are never kept, whether inside the skipped stretch or outside it.
        if (!steps && !line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_P(InverseSection, gives_the_inverse_or_says_why_there_is_none) {
    const testing::DecimalSeparatorGuard separator('.');
    const std::string text =
        stepsText(workElimination(testing::builtModel(GetParam().system)), withInverse());
    ASSERT_NE(text.find("Inverse of A"), std::string::npos) << text;
    EXPECT_EQ(inverseLines(text), GetParam().lines) << text;
}

// Check on the example: A's first row (2, 1, −1) times A⁻¹'s first column (4, −2, 5) gives 8 − 2 −
// 5 = 1.
const InverseCase inverseCases[] = {
    {"of_the_example",
     test_support::exampleTexts(),
     {"Inverse of A", "The same elimination on [A | I] gives [I | A\u207b\u00b9]:",
      "A\u207b\u00b9:", "  [  4   3  \u22121 ]", "  [ \u22122  \u22122   1 ]",
      "  [  5   4  \u22121 ]", "  A\u00b7A\u207b\u00b9 = I \u2713"}},
    {"not_invertible",
     {{"1", "2", "3", "1"}, {"2", "4", "6", "2"}, {"1", "0", "1", "3"}},
     {"Inverse of A", "A is not invertible: its rank is 2, less than 3; column x3 has no pivot."}},
    {"not_square",
     {{"1", "2", "3", "1"}, {"2", "1", "6", "2"}},
     {"Inverse of A", "A is 2 \u00d7 3, not square: it has no inverse."}},
};

INSTANTIATE_TEST_SUITE_P(Cases, InverseSection, ::testing::ValuesIn(inverseCases),
                         test_names::ByName{});

TEST(InverseSection, is_there_only_when_asked_for) {
    const std::string text =
        stepsText(workElimination(testing::builtModel(test_support::exampleTexts())));
    EXPECT_EQ(text.find("Inverse"), std::string::npos);
}

// FLINT's inverse of A, when it has one.
std::optional<std::vector<std::vector<Rational>>> flintInverse(const MatrixSnapshot& start,
                                                               std::size_t n) {
    fmpq_mat_t a;
    fmpq_mat_t b;
    // Only the n × n left part of the snapshot is read, so the right-hand side column is left out.
    fmpq_mat_init(a, static_cast<slong>(n), static_cast<slong>(n));
    fmpq_mat_init(b, static_cast<slong>(n), static_cast<slong>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const Rational entry = start.entry(i, j);
            fmpq_set_fmpz_frac(fmpq_mat_entry(a, static_cast<slong>(i), static_cast<slong>(j)),
                               RationalAccess::numerator(entry),
                               RationalAccess::denominator(entry));
        }
    }
    std::optional<std::vector<std::vector<Rational>>> inverse;
    // fmpq_mat_inv returns nonzero only when A is invertible. The optional stays empty otherwise,
    // and both matrices are cleared on either path.
    if (fmpq_mat_inv(b, a) != 0) {
        inverse.emplace(n, std::vector<Rational>(n));
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                const fmpq* entry = fmpq_mat_entry(b, static_cast<slong>(i), static_cast<slong>(j));
                (*inverse)[i][j] = canonicalRational(fmpq_numref(entry), fmpq_denref(entry));
            }
        }
    }
    fmpq_mat_clear(b);
    fmpq_mat_clear(a);
    return inverse;
}

// FLINT's determinant of A as the elimination reads it.
Rational flintDeterminant(const MatrixSnapshot& start, std::size_t n) {
    fmpq_mat_t a;
    fmpq_mat_init(a, static_cast<slong>(n), static_cast<slong>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const Rational entry = start.entry(i, j);
            fmpq_set_fmpz_frac(fmpq_mat_entry(a, static_cast<slong>(i), static_cast<slong>(j)),
                               RationalAccess::numerator(entry),
                               RationalAccess::denominator(entry));
        }
    }
    fmpq_t det;
    fmpq_init(det);
    // FLINT computes the determinant exactly over the rationals, from the matrix as typed,
    // independent of any pivot order.
    fmpq_mat_det(det, a);
    const Rational value = canonicalRational(fmpq_numref(det), fmpq_denref(det));
    fmpq_clear(det);
    fmpq_mat_clear(a);
    return value;
}

// Small integers and short decimals, some zeros, and now and then a row that repeats a
// multiple of another, so that singular matrices and swaps come up.
Texts randomSquareSystem(std::mt19937& random, std::size_t n) {
    // pick(below) is in [0, below), biased by the modulo, which does not matter here.
    const auto pick = [&](int below) { return static_cast<int>(random() % below); };
    Texts texts(n);
    for (auto& row : texts) {
        // Each row has n + 1 texts (j runs to n inclusive), the last being the right-hand side.
        for (std::size_t j = 0; j <= n; ++j) {
            const int kind = pick(6);
            // One kind in six is "0". One in six is a one-digit decimal from −99.9 to 99.9, e.g.
            // picks 150 and 7 give "51.7". The rest are integers from −9 to 9, which can also be
            // 0.
            row.push_back(kind == 0 ? "0"
                          : kind == 1
                              ? std::to_string(pick(199) - 99) + "." + std::to_string(pick(10))
                              : std::to_string(pick(19) - 9));
        }
    }
    // For n > 2, one time in four the last row becomes a copy of one of rows 0 to n − 2. Its left
    // part then repeats another row, so that A is singular.
    if (n > 2 && pick(4) == 0) {
        texts[n - 1] = texts[pick(static_cast<int>(n) - 1)];
    }
    return texts;
}

// Every method with every pivot rule, taken in turn by the trials.
const Path everyPath[] = {
    {Method::gaussJordan, PivotRule::firstNonZero},
    {Method::gaussJordan, PivotRule::largest},
    {Method::gaussJordan, PivotRule::one},
    {Method::gaussian, PivotRule::firstNonZero},
    {Method::gaussian, PivotRule::largest},
    {Method::gaussian, PivotRule::one},
    {Method::forwardBackward, PivotRule::firstNonZero},
    {Method::forwardBackward, PivotRule::largest},
    {Method::forwardBackward, PivotRule::one},
};

class RandomSquareSystems : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomSquareSystems, have_flints_determinant_and_inverse_and_answers_that_check) {
    // Each shard seeds its own generator (4000 to 4003), so its 90 systems are the same on every
    // run.
    std::mt19937 random(4000 + GetParam());
    for (int trial = 0; trial < 90; ++trial) {
        // n runs from 2 to 20.
        const std::size_t n = 2 + random() % 19;
        const Texts texts = randomSquareSystem(random, n);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", n = " + std::to_string(n));
        const EquationModel model = testing::builtModel(texts);
        // The nine paths are taken in turn, so each one runs ten times per shard.
        const Path path = everyPath[static_cast<std::size_t>(trial) % std::size(everyPath)];
        SCOPED_TRACE("method " + std::to_string(static_cast<int>(path.method)) + ", pivot " +
                     std::to_string(static_cast<int>(path.pivot)));
        const WorkedElimination worked = workElimination(model, path);
        const std::optional<DeterminantOfA>& det = worked.determinant;
        // Every system here is square, so a determinant must always be present.
        ASSERT_TRUE(det.has_value());
        const Rational expectedDeterminant = flintDeterminant(worked.start, n);
        EXPECT_EQ(det->value, expectedDeterminant);
        // A column without a pivot must be reported exactly when FLINT's determinant is zero.
        EXPECT_EQ(det->columnWithoutPivot.has_value(), expectedDeterminant.isZero());
        // Every answer the elimination gives must hold when put back into the typed equations.
        EXPECT_TRUE(worked.failedChecks.empty());
        const InverseOfA inverse = inverseOf(worked, path);
        const auto expected = flintInverse(worked.start, n);
        // The elimination and FLINT must agree on whether the inverse exists before any entries
        // are compared.
        ASSERT_EQ(inverse.kind == InverseOfA::Kind::inverse, expected.has_value());
        if (expected) {
            EXPECT_TRUE(inverse.inverse == *expected);
            EXPECT_TRUE(inverse.checks);
        }
    }
}

// Four shards, with test names numbered after "shard".
INSTANTIATE_TEST_SUITE_P(Shards, RandomSquareSystems, ::testing::Range(0U, 4U),
                         test_names::Numbered{"shard"});

} // namespace
} // namespace engine::steps
