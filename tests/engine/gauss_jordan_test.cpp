#include "engine/errors.h"
#include "engine/gauss_jordan.h"
#include "engine/number_text.h"
#include "systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::modelOf;
using testing::Verdict;
using testing::verdictOf;

struct SystemCase {
    const char* name;
    poleR2 augmented;
    Verdict verdict;
    poleR solution; // exact, for a unique solution
};

void PrintTo(const SystemCase& c, std::ostream* out) {
    *out << c.name;
}

class Classification : public ::testing::TestWithParam<SystemCase> {};

TEST_P(Classification, gives_the_verdict_and_the_exact_values) {
    const SystemCase& c = GetParam();
    EquationModel m = modelOf(c.augmented);
    eliminate(m);
    ASSERT_EQ(verdictOf(m), c.verdict);
    if (c.verdict == Verdict::unique) {
        EXPECT_EQ(m.solution, c.solution);
        for (std::size_t j = 0; j < c.solution.size(); ++j) {
            EXPECT_EQ(m.matrix[static_cast<std::size_t>(m.pivotRow[j])][m.numCols], c.solution[j]);
        }
    }
}

TEST_P(Classification, gives_the_same_verdict_without_refinement) {
    const SystemCase& c = GetParam();
    EquationModel m = modelOf(c.augmented);
    eliminate(m, Refinement::off);
    ASSERT_EQ(verdictOf(m), c.verdict);
    for (std::size_t j = 0; j < c.solution.size(); ++j) {
        EXPECT_NEAR(m.solution[j], c.solution[j], 1e-13 * std::fabs(c.solution[j]) + 1e-13);
    }
}

// Pivots are exactly 1 and cleared entries exactly 0, so the sheet shows 1 and 0, never 1E-17
// or -0. An equation without a pivot keeps only its right-hand side, and only when it
// contradicts the others.
TEST_P(Classification, leaves_exact_pivots_and_zeros_without_negative_zero) {
    const SystemCase& c = GetParam();
    EquationModel m = modelOf(c.augmented);
    eliminate(m);
    const std::size_t rows = m.numRows;
    const std::size_t cols = m.numCols;
    std::size_t rank = 0;
    for (std::size_t j = 0; j < cols; ++j) {
        if (m.pivotRow[j] < 0) {
            continue;
        }
        // Pivot rows come first, in column order: the matrix is in reduced row echelon form.
        ASSERT_EQ(static_cast<std::size_t>(m.pivotRow[j]), rank);
        for (std::size_t i = 0; i < rows; ++i) {
            EXPECT_EQ(m.matrix[i][j], i == rank ? 1.0 : 0.0) << "row " << i << " column " << j;
        }
        for (std::size_t k = 0; k < j; ++k) {
            EXPECT_EQ(m.matrix[rank][k], 0.0) << "left of the pivot in row " << rank;
        }
        ++rank;
    }
    bool contradiction = false;
    for (std::size_t i = rank; i < rows; ++i) {
        EXPECT_EQ(poleR(m.matrix[i].begin(), m.matrix[i].end() - 1), poleR(cols, 0.0))
            << "row " << i << " has no pivot";
        contradiction = contradiction || m.matrix[i][cols] != 0.0;
    }
    EXPECT_EQ(contradiction, c.verdict == Verdict::none);
    for (std::size_t i = 0; i < rows; ++i) {
        for (const double v : m.matrix[i]) {
            EXPECT_FALSE(v == 0.0 && std::signbit(v)) << "negative zero in row " << i;
        }
    }
}

const double tiny = 0x1p-1000; // beside huge, the two extremes of a double's range
const double huge = 0x1p+1000;

INSTANTIATE_TEST_SUITE_P(
    Cases, Classification,
    ::testing::Values(
        SystemCase{"square_unique",
                   {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}},
                   Verdict::unique,
                   {2, 3, -1}},
        SystemCase{
            "zero_first_pivot_needs_a_row_swap", {{0, 1, 2}, {1, 0, 3}}, Verdict::unique, {3, 2}},
        SystemCase{"zero_pivot_appears_during_elimination",
                   {{1, 1, 1, 3}, {1, 1, 2, 4}, {1, 2, 1, 4}},
                   Verdict::unique,
                   {1, 1, 1}},
        SystemCase{"integer_answers_with_zeros",
                   {{3, 1, 2, 6}, {1, 4, 1, 2}, {2, 1, 5, 4}},
                   Verdict::unique,
                   {2, 0, 0}},
        SystemCase{"fractional_answer_beside_zeros",
                   {{3, 1, 2, 1}, {6, 5, 1, 2}, {9, 2, 8, 3}},
                   Verdict::unique,
                   {1.0 / 3, 0, 0}},
        SystemCase{"singular_consistent",
                   {{1, 2, 3, 6}, {4, 5, 6, 15}, {7, 8, 9, 24}},
                   Verdict::infinite,
                   {}},
        SystemCase{"singular_inconsistent",
                   {{1, 2, 3, 6}, {4, 5, 6, 15}, {7, 8, 9, 25}},
                   Verdict::none,
                   {}},
        // 0.1 ... 0.9 are not exact in binary, so the rows are dependent only up to rounding.
        SystemCase{"decimal_singular_consistent",
                   {{0.1, 0.2, 0.3, 0.6}, {0.4, 0.5, 0.6, 1.5}, {0.7, 0.8, 0.9, 2.4}},
                   Verdict::infinite,
                   {}},
        SystemCase{"decimal_singular_inconsistent",
                   {{0.1, 0.2, 0.3, 0.6}, {0.4, 0.5, 0.6, 1.5}, {0.7, 0.8, 0.9, 2.5}},
                   Verdict::none,
                   {}},
        SystemCase{"more_equations_consistent",
                   {{1, 1, 3}, {1, -1, 1}, {2, 1, 5}},
                   Verdict::unique,
                   {2, 1}},
        SystemCase{
            "more_equations_inconsistent", {{1, 1, 3}, {1, -1, 1}, {2, 1, 6}}, Verdict::none, {}},
        SystemCase{"more_equations_rank_deficient",
                   {{1, 2, 3}, {2, 4, 6}, {3, 6, 9}},
                   Verdict::infinite,
                   {}},
        SystemCase{
            "fewer_equations_consistent", {{1, 1, 1, 3}, {1, -1, 2, 2}}, Verdict::infinite, {}},
        SystemCase{"fewer_equations_inconsistent", {{1, 1, 1, 1}, {2, 2, 2, 3}}, Verdict::none, {}},
        SystemCase{"zero_equation_beside_a_regular_system",
                   {{1, 1, 3}, {0, 0, 0}, {1, -1, 1}},
                   Verdict::unique,
                   {2, 1}},
        SystemCase{"zero_coefficients_with_a_tiny_right_hand_side",
                   {{1, 1, 3}, {0, 0, 1e-300}, {1, -1, 1}},
                   Verdict::none,
                   {}},
        SystemCase{"all_zero_system", {{0, 0, 0}, {0, 0, 0}}, Verdict::infinite, {}},
        SystemCase{"variable_absent_from_every_equation",
                   {{1, 0, 1, 2}, {2, 0, 1, 3}, {1, 0, -1, 0}},
                   Verdict::infinite,
                   {}},
        SystemCase{
            "absent_variable_and_a_contradiction", {{1, 0, 1}, {1, 0, 2}}, Verdict::none, {}},
        SystemCase{"right_hand_sides_differing_by_1e_minus_20",
                   {{1, 1, 0}, {1, 1, 1e-20}},
                   Verdict::none,
                   {}},
        SystemCase{"huge_right_hand_side_keeps_the_pivots",
                   {{1, 1, 1e300}, {1, -1, 0}},
                   Verdict::unique,
                   {5e299, 5e299}},
        SystemCase{"equations_near_both_ends_of_the_range",
                   {{tiny, 2 * tiny, 3 * tiny}, {huge, -huge, 0}},
                   Verdict::unique,
                   {1, 1}},
        SystemCase{"variables_near_both_ends_of_the_range",
                   {{1, 0, tiny}, {0, 1, huge}},
                   Verdict::unique,
                   {tiny, huge}},
        SystemCase{"tiny_value_determined_by_its_own_equation",
                   {{1, 1, 1}, {0, 1, 0x1p-100}},
                   Verdict::unique,
                   {1, 0x1p-100}}),
    [](const auto& info) { return std::string(info.param.name); });

// The verdict does not depend on the units of one equation or of one variable.
struct ScalingCase {
    const char* name;
    poleR2 augmented;
    bool scaleRow; // else a column
    std::size_t index;
    double factor;
    Verdict verdict;
};

void PrintTo(const ScalingCase& c, std::ostream* out) {
    *out << c.name;
}

class ScalingInvariance : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(ScalingInvariance, keeps_the_verdict) {
    const ScalingCase& c = GetParam();
    poleR2 scaled = c.augmented;
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        for (std::size_t j = 0; j < scaled[i].size(); ++j) {
            if ((c.scaleRow && i == c.index) || (!c.scaleRow && j == c.index)) {
                scaled[i][j] *= c.factor;
            }
        }
    }
    EquationModel m = modelOf(scaled);
    eliminate(m);
    EXPECT_EQ(verdictOf(m), c.verdict);
}

const poleR2 singular3 = {{1, 2, 3, 6}, {4, 5, 6, 15}, {7, 8, 9, 24}};
const poleR2 inconsistent3 = {{1, 2, 3, 6}, {4, 5, 6, 15}, {7, 8, 9, 25}};
const poleR2 regular3 = {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}};
const poleR2 nearlyParallel = {{1, 1, 0}, {1, 1, 1e-20}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ScalingInvariance,
    ::testing::Values(
        ScalingCase{"singular_equation_times_1e200", singular3, true, 1, 1e200, Verdict::infinite},
        ScalingCase{"singular_equation_times_1e_minus_200", singular3, true, 2, 1e-200,
                    Verdict::infinite},
        ScalingCase{"singular_variable_times_1e200", singular3, false, 0, 1e200, Verdict::infinite},
        ScalingCase{"singular_variable_times_1e_minus_200", singular3, false, 2, 1e-200,
                    Verdict::infinite},
        ScalingCase{"singular_right_hand_side_times_1e250", singular3, false, 3, 1e250,
                    Verdict::infinite},
        ScalingCase{"inconsistent_equation_times_1e200", inconsistent3, true, 0, 1e200,
                    Verdict::none},
        ScalingCase{"inconsistent_variable_times_1e_minus_200", inconsistent3, false, 1, 1e-200,
                    Verdict::none},
        ScalingCase{"regular_equation_times_1e_minus_300", regular3, true, 1, 1e-300,
                    Verdict::unique},
        ScalingCase{"regular_variable_times_1e300", regular3, false, 2, 1e300, Verdict::unique},
        ScalingCase{"regular_right_hand_side_times_1e300", regular3, false, 3, 1e300,
                    Verdict::unique},
        ScalingCase{"nearly_parallel_equation_times_1e250", nearlyParallel, true, 1, 1e250,
                    Verdict::none}),
    [](const auto& info) { return std::string(info.param.name); });

// Rounding leaves noise of about 1E-16 in a rank-deficient reduction; the refinement of the
// free column and of the right-hand side removes it, so the sheet shows the exact reduced form.
TEST(RankDeficientReduction, shows_the_exact_reduced_row_echelon_form) {
    EquationModel m = modelOf(singular3);
    eliminate(m);
    EXPECT_EQ(m.matrix, (poleR2{{1, 0, -1, 0}, {0, 1, 2, 3}, {0, 0, 0, 0}}));
    EXPECT_EQ(m.pivotRow, (std::vector<std::int8_t>{0, 1, -1}));
    EXPECT_FALSE(m.noSolution);
}

// Hilbert 10 (condition 1.6e13) is regular; the rule makes 12 and larger numerically singular.
TEST(IllConditioned, hilbert_10_is_solved_and_hilbert_12_is_singular) {
    for (const int n : {10, 12}) {
        SCOPED_TRACE("Hilbert " + std::to_string(n));
        poleR2 h(n, poleR(n + 1));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                h[i][j] = 1.0 / (i + j + 1);
            }
            h[i][n] = 1.0;
        }
        EquationModel m = modelOf(h);
        eliminate(m);
        if (n == 10) {
            EXPECT_EQ(verdictOf(m), Verdict::unique);
        } else {
            EXPECT_NE(verdictOf(m), Verdict::unique);
        }
    }
}

// The rank of an integer matrix (entries as doubles), computed modulo a prime. It can only fall
// short of the true rank when the prime divides every maximal minor, which for the small
// entries used here does not happen.
int rankModuloPrime(const poleR2& a, std::size_t columns) {
    constexpr std::int64_t prime = 2147483647;
    auto reduce = [](std::int64_t v) { return (v % prime + prime) % prime; };
    auto power = [](std::int64_t b, std::int64_t e) {
        std::int64_t result = 1;
        for (; e > 0; e >>= 1, b = b * b % prime) {
            if (e & 1) {
                result = result * b % prime;
            }
        }
        return result;
    };
    std::vector<std::vector<std::int64_t>> mod;
    for (const poleR& row : a) {
        std::vector<std::int64_t> r;
        for (std::size_t j = 0; j < columns; ++j) {
            r.push_back(reduce(static_cast<std::int64_t>(row[j])));
        }
        mod.push_back(r);
    }
    int rank = 0;
    const auto rows = static_cast<int>(mod.size());
    for (std::size_t k = 0; k < columns && rank < rows; ++k) {
        int p = rank;
        while (p < rows && mod[p][k] == 0) {
            ++p;
        }
        if (p == rows) {
            continue;
        }
        std::swap(mod[p], mod[rank]);
        const std::int64_t inverse = power(mod[rank][k], prime - 2);
        for (int i = 0; i < rows; ++i) {
            if (i == rank) {
                continue;
            }
            const std::int64_t f = mod[i][k] * inverse % prime;
            for (std::size_t j = 0; j < columns; ++j) {
                mod[i][j] = reduce(mod[i][j] - f * mod[rank][j]);
            }
        }
        ++rank;
    }
    return rank;
}

// A nonsingular integer matrix with entries in -9..9.
poleR2 randomRegularIntegerMatrix(std::mt19937& random, int n) {
    std::uniform_int_distribution<int> entry(-9, 9);
    for (;;) {
        poleR2 a(n, poleR(n));
        for (poleR& row : a) {
            for (double& v : row) {
                v = entry(random);
            }
        }
        if (rankModuloPrime(a, static_cast<std::size_t>(n)) == n) {
            return a;
        }
    }
}

// Integer systems whose exact answer is an integer show it as an integer: 3, not
// 2.99999999999998, and 0, not 1E-17. Extra equations are sums of others, so still consistent.
TEST(IntegerSystems, show_integer_answers_exactly_up_to_20_by_20) {
    std::mt19937 random(20);
    std::uniform_int_distribution<int> value(-9, 9);
    for (int n = 2; n <= 20; ++n) {
        for (int extra : {0, 2}) {
            for (int trial = 0; trial < 5; ++trial) {
                SCOPED_TRACE(std::to_string(n) + " variables, " + std::to_string(extra) +
                             " extra equations, trial " + std::to_string(trial));
                poleR2 a = randomRegularIntegerMatrix(random, n);
                for (int e = 0; e < extra; ++e) {
                    poleR sum(n, 0.0);
                    for (int j = 0; j < n; ++j) {
                        sum[j] = a[e][j] + a[e + 1][j];
                    }
                    a.push_back(sum);
                }
                poleR x(n);
                for (double& v : x) {
                    v = trial == 0 ? 0.0 : value(random); // all zeros once: b = 0
                }
                for (poleR& row : a) {
                    double b = 0;
                    for (int j = 0; j < n; ++j) {
                        b += row[j] * x[j];
                    }
                    row.push_back(b);
                }
                EquationModel m = modelOf(a);
                eliminate(m);
                ASSERT_EQ(verdictOf(m), Verdict::unique);
                EXPECT_EQ(m.solution, x);
                for (int j = 0; j < n; ++j) {
                    EXPECT_EQ(formatNumber(m.solution[j]),
                              formatInteger(static_cast<std::int32_t>(x[j])));
                }
            }
        }
    }
}

// Random integer systems of every shape and rank (A = B C with B m x r and C r x n), with a
// right-hand side inside the range of A (an integer answer), outside it, or at random. The
// verdict matches the exact ranks of A and [A | b], and an integer answer comes out exactly,
// zeros included, also when several are tied by one equation such as x2 - x4 = 0.
TEST(RandomIntegerSystems, match_the_exact_rank_verdict_and_integer_answers) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 20000; ++trial) {
        const int m = 2 + static_cast<int>(random() % 19);
        const int n = 2 + static_cast<int>(random() % 19);
        int r = 1 + static_cast<int>(random() % static_cast<unsigned>(std::min(m, n)));
        if (random() % 3 == 0) {
            r = std::min(m, n);
        }
        const int range = 1 + static_cast<int>(random() % 9);
        std::uniform_int_distribution<int> entry(-range, range);
        poleR2 b(m, poleR(r));
        poleR2 c(r, poleR(n));
        for (poleR& row : b) {
            for (double& v : row) {
                v = entry(random);
            }
        }
        for (poleR& row : c) {
            for (double& v : row) {
                v = entry(random);
            }
        }
        poleR2 a(m, poleR(n + 1, 0.0));
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < n; ++j) {
                for (int k = 0; k < r; ++k) {
                    a[i][j] += b[i][k] * c[k][j];
                }
            }
        }
        const int kind = static_cast<int>(random() % 3); // 0 random, 1 in range, 2 nudged
        poleR x(n);
        for (double& v : x) {
            v = entry(random);
        }
        for (poleR& row : a) {
            if (kind == 0) {
                row[n] = 5.0 * entry(random);
            } else {
                for (int j = 0; j < n; ++j) {
                    row[n] += row[j] * x[j];
                }
            }
        }
        if (kind == 2) {
            a[random() % static_cast<unsigned>(m)][n] += 1;
        }
        const int rankA = rankModuloPrime(a, n);
        const int rankAb = rankModuloPrime(a, n + 1);
        const Verdict expected = rankA < rankAb ? Verdict::none
                                 : rankA < n    ? Verdict::infinite
                                                : Verdict::unique;

        EquationModel model = modelOf(a);
        eliminate(model);
        ASSERT_EQ(verdictOf(model), expected)
            << "trial " << trial << ": " << m << " x " << n << " of rank " << r;
        if (expected == Verdict::unique && kind == 1) {
            ASSERT_EQ(model.solution, x) << "trial " << trial;
        }
    }
}

struct OverflowCase {
    const char* name;
    poleR2 augmented;
};

void PrintTo(const OverflowCase& c, std::ostream* out) {
    *out << c.name;
}

class Overflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(Overflow, raises_the_overflow_error) {
    EquationModel m = modelOf(GetParam().augmented);
    try {
        eliminate(m);
        FAIL() << "no overflow reported";
    } catch (const OverflowError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Overflow,
    ::testing::Values(
        // 1e-300 x = 1e300: the equation alone needs x = 1e600.
        OverflowCase{"right_hand_side_far_beyond_its_coefficients",
                     {{1e-300, 0, 1e300}, {0, 1, 1}}},
        OverflowCase{"dividing_by_a_small_pivot", {{1e-300, 1, 0}, {2e-300, 1, 1e10}}},
        OverflowCase{"answer_beyond_the_range", {{1, 1, 1e308}, {1, 2, -1e308}}},
        OverflowCase{"infinite_input", {{1, 0, INFINITY}, {0, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
