#include "engine/practice/operation_notation.h"
#include "engine/practice/operation_reader.h"
#include "support/decimal_separator_guard.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace engine::practice {
namespace {

using steps::Notation;
using testing::DecimalSeparatorGuard;

constexpr std::array<Notation, 3> notations = {Notation::targetFirst, Notation::targetLast,
                                               Notation::equals};

struct NotationCase {
    const char* name;
    const char* typed;
    // Target first, target last, equals.
    std::array<std::string, 3> written;
};

void PrintTo(const NotationCase& c, std::ostream* out) {
    *out << c.name;
}

RowOperation onlyOperation(const std::string& text) {
    const OperationReading reading = readOperations(text, 3);
    if (reading.error) {
        ADD_FAILURE() << text << ": " << reading.error->message();
        return {};
    }
    EXPECT_EQ(reading.operations.size(), 1U) << text;
    return reading.operations.empty() ? RowOperation{} : reading.operations.front();
}

class WrittenBack : public ::testing::TestWithParam<NotationCase> {};

TEST_P(WrittenBack, in_each_notation_in_the_steps_words) {
    const NotationCase& c = GetParam();
    const RowOperation operation = onlyOperation(c.typed);
    for (std::size_t k = 0; k < notations.size(); ++k) {
        EXPECT_EQ(operationText(operation, notations[k]), c.written[k]) << "notation " << k;
    }
}

TEST_P(WrittenBack, reads_back_as_the_same_operation) {
    const NotationCase& c = GetParam();
    const RowOperation operation = onlyOperation(c.typed);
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
    EXPECT_EQ(operationText(operation, Notation::targetFirst), operationText(operation));
}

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

} // namespace
} // namespace engine::practice
