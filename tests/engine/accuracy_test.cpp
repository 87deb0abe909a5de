// Ill-conditioned systems, where rounding during an elimination in doubles loses digits or even
// the rank: the exact elimination gives each value as the exact answer rounded to nearest.

#include "engine/number_text.h"
#include "support/decimal_separator_guard.h"
#include "support/exact_comparison.h"
#include "support/systems.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::eliminateAndCompareWithExact;
using testing::solveAndCompareWithExact;
using testing::Texts;
using testing::Verdict;

// Hilbert matrices typed as the program shows them, 0.333333333333333 for 1/3: every one is
// regular as typed, also those of order 12 and more, which are singular to working precision.
class HilbertTyped : public ::testing::TestWithParam<int> {};

TEST_P(HilbertTyped, is_solved_as_typed) {
    const int n = GetParam();
    const testing::DecimalSeparatorGuard separator('.');
    Texts typed(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            typed[i].push_back(formatNumber(1.0 / (i + j + 1)));
        }
        typed[i].push_back("1");
    }
    EXPECT_EQ(solveAndCompareWithExact(typed).verdict, Verdict::unique);
}

INSTANTIATE_TEST_SUITE_P(Orders, HilbertTyped, ::testing::Values(2, 5, 10, 12, 15, 20),
                         test_names::Numbered{"order"});

// Q = H1 H2 ... Hn, a product of Householder reflections with random directions.
poleR2 randomOrthogonal(std::mt19937_64& random, int n) {
    std::normal_distribution<double> normal;
    poleR2 q(n, poleR(n, 0.0));
    for (int i = 0; i < n; ++i) {
        q[i][i] = 1;
    }
    for (int h = 0; h < n; ++h) {
        poleR v(n);
        double length = 0;
        for (double& x : v) {
            x = normal(random);
            length += x * x;
        }
        length = std::sqrt(length);
        for (double& x : v) {
            x /= length;
        }
        for (int i = 0; i < n; ++i) {
            double dot = 0;
            for (int j = 0; j < n; ++j) {
                dot += q[i][j] * v[j];
            }
            for (int j = 0; j < n; ++j) {
                q[i][j] -= 2 * dot * v[j];
            }
        }
    }
    return q;
}

struct RandomCase {
    int size;
    double condition;
};

class RandomSystems : public ::testing::TestWithParam<RandomCase> {};

// A = U diag(s) V^T with singular values spread geometrically from 1 down to 1 / condition, its
// entries full 17-digit doubles.
TEST_P(RandomSystems, get_the_exact_answer_rounded_to_nearest) {
    const auto [n, condition] = GetParam();
    std::mt19937_64 random(static_cast<unsigned>(n) * 7919u +
                           static_cast<unsigned>(std::log10(condition)));
    std::normal_distribution<double> normal;
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const poleR2 u = randomOrthogonal(random, n);
        const poleR2 v = randomOrthogonal(random, n);
        poleR2 a(n, poleR(n + 1));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                double sum = 0;
                for (int k = 0; k < n; ++k) {
                    sum +=
                        u[i][k] * std::pow(condition, -static_cast<double>(k) / (n - 1)) * v[j][k];
                }
                a[i][j] = sum;
            }
            a[i][n] = normal(random);
        }
        EXPECT_EQ(eliminateAndCompareWithExact(a).verdict, Verdict::unique);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndConditions, RandomSystems,
    ::testing::Values(RandomCase{5, 1}, RandomCase{5, 1e6}, RandomCase{5, 1e12}, RandomCase{10, 1},
                      RandomCase{10, 1e6}, RandomCase{10, 1e12}, RandomCase{20, 1},
                      RandomCase{20, 1e6}, RandomCase{20, 1e12}),
    [](const auto& info) {
        return "size_" + std::to_string(info.param.size) + "_condition_1e" +
               std::to_string(static_cast<int>(std::log10(info.param.condition)));
    });

} // namespace
} // namespace engine
