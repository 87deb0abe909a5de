// The elimination's exact reduced matrix against the exact reference, which reads the texts
// digit by digit and reduces them by schoolbook Gauss-Jordan on GMP rationals.

#include "engine/errors.h"
#include "engine/gauss_jordan.h"
#include "engine/number_text.h"
#include "steps/steps_support.h"
#include "support/decimal_separator_guard.h"
#include "support/exact_reference.h"
#include "support/example_system.h"
#include "support/systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::Texts;

void expectReducedAsReference(const Texts& texts) {
    const EquationModel model = testing::builtModel(texts);
    const auto reduced = exactReducedMatrix(model);
    const auto reference = testing::reduceExactly(texts).reduced;
    ASSERT_EQ(reduced.size(), reference.size());
    for (std::size_t i = 0; i < reduced.size(); ++i) {
        ASSERT_EQ(reduced[i].size(), reference[i].size());
        for (std::size_t j = 0; j < reduced[i].size(); ++j) {
            EXPECT_EQ(mpq_class(reduced[i][j].toString()), reference[i][j])
                << "row " << i << " column " << j;
        }
    }
    EXPECT_EQ(model.matrix, testing::builtModel(texts).matrix) << "the model must stay as it was";
}

TEST(ExactReducedMatrix, equals_the_exact_reference_for_typed_systems) {
    const std::vector<std::pair<const char*, Texts>> cases = {
        {"regular", test_support::exampleTexts()},
        {"tenths", {{"0.1", "0.2", "0.3"}, {"0.3", "0.7", "2.5"}}},
        {"singular", {{"1", "2", "3", "6"}, {"4", "5", "6", "15"}, {"7", "8", "9", "24"}}},
        {"contradiction_pivots_in_b", {{"1", "2", "3"}, {"2", "4", "7"}}},
        {"wide_range", {{"1E-300", "2E-300", "3E-300"}, {"1E300", "-1E300", "0"}}},
        {"beyond_the_double_range", {{"1E-300", "0", "1E300"}, {"0", "1", "1"}}},
        {"thirds_in_15_digits", {{"0.333333333333333", "0.666666666666667", "1"}, {"1", "2", "3"}}},
    };
    for (const auto& [name, texts] : cases) {
        SCOPED_TRACE(name);
        expectReducedAsReference(texts);
    }
}

TEST(ExactReducedMatrix, equals_the_exact_reference_for_random_decimal_systems) {
    std::mt19937 random(91);
    for (int trial = 0; trial < 300; ++trial) {
        const int m = 2 + static_cast<int>(random() % 7);
        const int n = 2 + static_cast<int>(random() % 7);
        Texts texts(m);
        for (auto& row : texts) {
            for (int j = 0; j <= n; ++j) {
                const int whole = static_cast<int>(random() % 21) - 10;
                row.push_back(random() % 3 == 0
                                  ? std::to_string(whole) + "." + std::to_string(random() % 100) +
                                        "E" + std::to_string(static_cast<int>(random() % 41) - 20)
                                  : std::to_string(whole));
            }
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        expectReducedAsReference(texts);
    }
}

TEST(ExactReducedMatrix, refuses_an_entry_without_an_exact_value) {
    for (const double bad : {INFINITY, -INFINITY, NAN}) {
        EXPECT_THROW(exactReducedMatrix(testing::modelOf({{1, bad}, {0, 1}})), OverflowError);
    }
}

} // namespace
} // namespace engine
