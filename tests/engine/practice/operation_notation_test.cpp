/*
 * Checks how operationText writes a RowOperation in each of the three notations, and that every
 * written form reads back through readOperations as the same operation. Each case is typed once
 * and read into an operation, which is then written in every notation and compared with the
 * expected text or read again. The last test closes the loop from the steps module: its own worked
 * operations on random systems are converted with fromSteps, written, read back and applied to a
 * PracticeRecord. The matrices reached must match the steps' replayed snapshots in order.
 */
#include "engine/practice/operation_notation.h"
#include "engine/practice/operation_reader.h"
#include "engine/practice/practice_record.h"
#include "engine/steps/steps_support.h"
#include "support/decimal_separator_guard.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string>

namespace engine::practice {
namespace {

using steps::Notation;
using testing::DecimalSeparatorGuard;

// The order here is the order of NotationCase::written, and the tests index both arrays with the
// same k.
constexpr std::array<Notation, 3> notations = {Notation::targetFirst, Notation::targetLast,
                                               Notation::equals};

struct NotationCase {
    const char* name;
    const char* typed;
    // Target first, target last, equals.
    std::array<std::string, 3> written;
};

// Makes gtest print a case by its name alone instead of dumping the whole struct when an assertion
// fails.
void PrintTo(const NotationCase& c, std::ostream* out) {
    *out << c.name;
}

// Reads text as a single operation against a three-equation system, so rows R1 to R3 are valid.
RowOperation onlyOperation(const std::string& text) {
    const OperationReading reading = readOperations(text, 3);
    // On a reading error the failure is recorded but not fatal, and a default RowOperation is
    // returned so the calling test can still run its remaining checks.
    if (reading.error) {
        ADD_FAILURE() << text << ": " << reading.error->message();
        return {};
    }
    // A wrong count is also non-fatal: with several operations the first is still returned, and
    // with none the default one is.
    EXPECT_EQ(reading.operations.size(), 1U) << text;
    return reading.operations.empty() ? RowOperation{} : reading.operations.front();
}

class WrittenBack : public ::testing::TestWithParam<NotationCase> {};

TEST_P(WrittenBack, in_each_notation_in_the_steps_words) {
    const NotationCase& c = GetParam();
    const RowOperation operation = onlyOperation(c.typed);
    // k indexes notations and c.written together, so the failure message names the notation by its
    // position.
    for (std::size_t k = 0; k < notations.size(); ++k) {
        EXPECT_EQ(operationText(operation, notations[k]), c.written[k]) << "notation " << k;
    }
}

TEST_P(WrittenBack, reads_back_as_the_same_operation) {
    const NotationCase& c = GetParam();
    const RowOperation operation = onlyOperation(c.typed);
    // The written forms hold only integers and fractions, so each one must read back the same
    // whichever decimal separator the guard sets for the duration of the inner loop.
    for (const char separator : {'.', ','}) {
        const DecimalSeparatorGuard guard(separator);
        for (const Notation notation : notations) {
            const std::string text = operationText(operation, notation);
            EXPECT_EQ(onlyOperation(text), operation) << text << " with '" << separator << "'";
        }
    }
}

// The target first form is the one the refusals quote.
TEST_P(WrittenBack, target_first_is_the_plain_operation_text) {
    const RowOperation operation = onlyOperation(GetParam().typed);
    // operationText without a notation must give exactly the target first text.
    EXPECT_EQ(operationText(operation, Notation::targetFirst), operationText(operation));
}

// Swaps read the same in all three notations. Target last moves the target's own term to the end,
// so R2 − 3·R1 becomes −3·R1 + R2, and −R3 + R2 becomes R2 − R3. A typed decimal comes back as a
// fraction: 0.25 is written (1/4). A factor of 1 is never written, and −1 shows as a bare minus
// sign.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WrittenBack,
    ::testing::Values(
        NotationCase{"swap", "R1 <-> R3", {"R1 ↔ R3", "R1 ↔ R3", "R1 ↔ R3"}},
        NotationCase{"swap_upwards", "R3 <-> R2", {"R3 ↔ R2", "R3 ↔ R2", "R3 ↔ R2"}},
        NotationCase{"scale_by_an_integer", "R2 -> 4R2", {"R2 → 4·R2", "4·R2 → R2", "R2 = 4·R2"}},
        NotationCase{"scale_by_a_fraction",
                     "R1 -> R1/2",
                     {"R1 → (1/2)·R1", "(1/2)·R1 → R1", "R1 = (1/2)·R1"}},
        NotationCase{"scale_by_minus_one", "R1 -> -R1", {"R1 → −R1", "−R1 → R1", "R1 = −R1"}},
        NotationCase{"scale_by_a_negative_fraction",
                     "R3 -> -2/3 R3",
                     {"R3 → −(2/3)·R3", "−(2/3)·R3 → R3", "R3 = −(2/3)·R3"}},
        NotationCase{"scale_by_a_decimal",
                     "R2 -> 0.25R2",
                     {"R2 → (1/4)·R2", "(1/4)·R2 → R2", "R2 = (1/4)·R2"}},
        NotationCase{"subtract_a_multiple",
                     "R2 -> R2 - 3R1",
                     {"R2 → R2 − 3·R1", "−3·R1 + R2 → R2", "R2 = R2 − 3·R1"}},
        NotationCase{
            "add_a_row", "R3 -> R3 + R1", {"R3 → R3 + R1", "R1 + R3 → R3", "R3 = R3 + R1"}},
        NotationCase{
            "subtract_a_row", "R1 -> R1 - R2", {"R1 → R1 − R2", "−R2 + R1 → R1", "R1 = R1 − R2"}},
        NotationCase{"add_a_fraction_of_a_row",
                     "R1 -> R1 + 5/2 R3",
                     {"R1 → R1 + (5/2)·R3", "(5/2)·R3 + R1 → R1", "R1 = R1 + (5/2)·R3"}},
        NotationCase{"combine",
                     "R2 -> 2R2 - 3R1",
                     {"R2 → 2·R2 − 3·R1", "−3·R1 + 2·R2 → R2", "R2 = 2·R2 − 3·R1"}},
        NotationCase{"combine_with_a_negative_target_factor",
                     "R3 -> -R3 + R2",
                     {"R3 → −R3 + R2", "R2 − R3 → R3", "R3 = −R3 + R2"}},
        NotationCase{
            "combine_with_fractions",
            "R2 -> (1/3)R2 - (7/4)R1",
            {"R2 → (1/3)·R2 − (7/4)·R1", "−(7/4)·R1 + (1/3)·R2 → R2", "R2 = (1/3)·R2 − (7/4)·R1"}},
        // The steps would round a factor this long; the written form keeps it exact.
        NotationCase{"factor_of_many_digits",
                     "R2 -> R2 + 1234567/7654321 R1",
                     {"R2 → R2 + (1234567/7654321)·R1", "(1234567/7654321)·R1 + R2 → R2",
                      "R2 = R2 + (1234567/7654321)·R1"}}),
    test_names::byName);

// Converts a steps operation into a practice operation. A swap keeps its target and source rows,
// and a scaling keeps its target and factor. Every other kind leaves the switch and becomes a
// replacement in which the target keeps factor 1 and the source row is added with the step's
// factor.
RowOperation fromSteps(const steps::RowOperation& step) {
    switch (step.kind) {
    case steps::OperationKind::swap:
        return swapOf(step.target, step.source);
    case steps::OperationKind::scale:
        return scalingOf(step.target, step.factor());
    case steps::OperationKind::addMultiple:
        break;
    }
    return replacementOf(step.target, Rational(1), step.source, step.factor());
}

// The steps' own operations on random systems, written in each notation and read back, make the
// steps' record again, matrix for matrix.
TEST(WrittenBackSteps, read_back_give_the_steps_matrices) {
    // The fixed seed makes the 60 random systems the same on every run, so a failure can be
    // reproduced.
    std::mt19937 random(27);
    for (int n = 0; n < 60; ++n) {
        // Systems have 2 to 5 equations and 2 to 5 variables. Each row gets variables + 1 integer
        // entries between −5 and 5, the extra one being the right-hand side.
        const auto equations = static_cast<std::uint8_t>(2 + random() % 4);
        const std::size_t variables = 2 + random() % 4;
        testing::Texts texts(equations);
        for (auto& row : texts) {
            for (std::size_t j = 0; j <= variables; ++j) {
                row.push_back(std::to_string(static_cast<int>(random() % 11) - 5));
            }
        }
        SCOPED_TRACE(::testing::PrintToString(texts));
        const EquationModel model = testing::builtModel(texts);
        const steps::WorkedElimination worked = steps::workElimination(
            model, {steps::Method::forwardBackward, steps::PivotRule::largest});
        // One accumulated text per notation, holding every operation of the elimination, one per
        // line.
        std::array<std::string, notations.size()> typed;
        std::vector<testing::Texts> matrices;
        for (std::size_t g = 0; g < worked.groups.size(); ++g) {
            // replayGroup gives the matrix after each operation of group g, so after[k] pairs with
            // operations[k]. The expected matrices are collected in the same order as the typed
            // lines.
            const std::vector<steps::MatrixSnapshot> after = steps::replayGroup(worked, g);
            for (std::size_t k = 0; k < after.size(); ++k) {
                const RowOperation operation = fromSteps(worked.groups[g].operations[k]);
                for (std::size_t t = 0; t < notations.size(); ++t) {
                    typed[t] += operationText(operation, notations[t]) + "\n";
                }
                matrices.push_back(testing::entriesOf(after[k]));
            }
        }
        // Each notation's whole text is read in one call with the system's own equation count. It
        // is then applied step by step from a fresh record, and the list of matrices reached must
        // equal the steps' list.
        for (const std::string& line : typed) {
            const OperationReading reading = readOperations(line, equations);
            ASSERT_FALSE(reading.error.has_value()) << reading.error->message();
            PracticeRecord record = startPractice(model);
            std::vector<testing::Texts> reached;
            for (const RowOperation& operation : reading.operations) {
                apply(record, operation);
                reached.push_back(testing::entriesOf(record.current()));
            }
            EXPECT_EQ(reached, matrices) << line;
        }
    }
}

} // namespace
} // namespace engine::practice
