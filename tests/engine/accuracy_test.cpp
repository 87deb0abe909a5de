// The normwise backward error |Ax - b| / (|A||x| + |b|) of the refined answer, computed here from
// the original A and b, is at most a few eps on ill-conditioned and on random systems.

#include "engine/gauss_jordan.h"
#include "systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::modelOf;
using testing::Verdict;
using testing::verdictOf;

constexpr double epsilon = 0x1p-52;
constexpr double allowedBackwardError = 2 * epsilon;

// Infinity norms; the residual is accumulated in the 64-bit significand of long double, which
// holds every product of two doubles' leading bits well enough for an error of a few eps.
double backwardError(const poleR2& augmented, const poleR& x) {
    const std::size_t n = x.size();
    long double residual = 0;
    long double normA = 0;
    long double normB = 0;
    for (const poleR& row : augmented) {
        long double r = row[n];
        long double rowSum = 0;
        for (std::size_t j = 0; j < n; ++j) {
            r -= static_cast<long double>(row[j]) * x[j];
            rowSum += std::fabs(row[j]);
        }
        residual = std::max(residual, std::fabs(r));
        normA = std::max(normA, rowSum);
        normB = std::max(normB, static_cast<long double>(std::fabs(row[n])));
    }
    long double normX = 0;
    for (const double v : x) {
        normX = std::max(normX, static_cast<long double>(std::fabs(v)));
    }
    return static_cast<double>(residual / (normA * normX + normB));
}

void expectAccurateUniqueSolution(const poleR2& augmented) {
    EquationModel m = modelOf(augmented);
    eliminate(m);
    ASSERT_EQ(verdictOf(m), Verdict::unique);
    EXPECT_LE(backwardError(augmented, m.solution), allowedBackwardError);
}

class AccuracyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::numeric_limits<long double>::digits < 64) {
            GTEST_SKIP() << "long double is too narrow to measure a backward error of eps";
        }
    }
};

class Hilbert : public AccuracyTest, public ::testing::WithParamInterface<int> {};

TEST_P(Hilbert, is_solved_to_a_backward_error_of_a_few_eps) {
    const int n = GetParam();
    poleR2 h(n, poleR(n + 1));
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int j = 0; j < n; ++j) {
            h[i][j] = 1.0 / (i + j + 1);
            sum += h[i][j];
        }
        h[i][n] = sum; // close to the answer of all ones
    }
    expectAccurateUniqueSolution(h);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Hilbert, ::testing::Range(2, 12),
                         [](const auto& info) { return "order_" + std::to_string(info.param); });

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

class RandomSystems : public AccuracyTest, public ::testing::WithParamInterface<RandomCase> {};

// A = U diag(s) V^T with singular values spread geometrically from 1 down to 1 / condition.
TEST_P(RandomSystems, are_solved_to_a_backward_error_of_a_few_eps) {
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
        expectAccurateUniqueSolution(a);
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
