/*
 * Checks that Gauss-Jordan elimination gives the exact verdict (none, unique or infinite) and the
 * correctly rounded answer for systems typed as text or given as doubles. A table of typed systems
 * goes through solveAndCompareWithExact, whose Outcome carries a verdict and a solution. Property
 * tests then rescale single equations or columns, build random integer systems with known answers,
 * and build random systems of chosen rank whose expected verdict comes from rankModuloPrime, which
 * does not use the engine. Direct tests call modelOf or builtModel, then eliminate, and inspect
 * the model: its reduced form, an untouched matrix on contradiction, its typed fractions, and the
 * OverflowError raised for results beyond the double range.
 */
#include "engine/errors.h"
#include "engine/gauss_jordan.h"
#include "support/exact_comparison.h"
#include "support/exact_reference.h"
#include "support/example_system.h"
#include "support/systems.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::expectSameDouble;
using testing::modelOf;
using testing::Outcome;
using testing::reduceExactly;
using testing::solveAndCompareWithExact;
using testing::Texts;
using testing::Verdict;
using testing::verdictOf;

// One row of the typed-systems table: a label for the test name, the system as text, the expected
// verdict, and optionally the expected answer.
struct TypedCase {
    const char* name;
    // Each inner vector is one equation: its coefficients in order, then its right-hand side as
    // the last entry.
    Texts typed;
    Verdict verdict;
    poleR values; // for one solution, the answer as the nearest doubles; checked when given
};

// Lets gtest print a case by its name in failure output instead of dumping the struct's bytes.
void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedSystems : public ::testing::TestWithParam<TypedCase> {};

// The verdict must always match. The answer is compared only for cases that list one, so cases
// whose exact answer is no short double leave values empty.
TEST_P(TypedSystems, get_the_exact_verdict_and_correctly_rounded_values) {
    const TypedCase& c = GetParam();
    const Outcome outcome = solveAndCompareWithExact(c.typed);
    ASSERT_EQ(outcome.verdict, c.verdict);
    if (!c.values.empty()) {
        // Asserted before the loop so that outcome.solution[j] is never read past its end when the
        // solver returns fewer values.
        ASSERT_EQ(outcome.solution.size(), c.values.size());
        for (std::size_t j = 0; j < c.values.size(); ++j) {
            // The label names the variable 1-based, as x[1], x[2] and so on, so a failure says
            // which component differs.
            expectSameDouble(outcome.solution[j], c.values[j],
                             "stated x[" + std::to_string(j + 1) + "]");
        }
    }
}

// A 4x4 system whose variables are measured in 10^powers[j]: coefficient j of each equation is
// an integer times that unit, and x[j] = (j+1) / 10^powers[j].
Texts systemInUnits(const std::array<int, 4>& powers) {
    // A fixed regular integer matrix. Every variable's unit is applied to its whole column, so the
    // same matrix serves every choice of powers.
    const int coefficients[4][4] = {{2, 1, -1, 3}, {-3, -1, 2, 1}, {-2, 1, 2, -1}, {1, 2, 3, 4}};
    Texts texts;
    for (const auto& equation : coefficients) {
        std::vector<std::string> row;
        int rightHandSide = 0;
        for (int j = 0; j < 4; ++j) {
            // The coefficient is written as integer E power, for example "-1E250", or "3E0" for
            // power 0, so the text is exact and no double rounding happens here.
            row.push_back(std::to_string(equation[j]) + "E" + std::to_string(powers[j]));
            // A coefficient a times 10^p, multiplied by x[j] = (j+1)/10^p, gives a*(j+1): the
            // units cancel. For the first equation this is 2*1 + 1*2 - 1*3 + 3*4 = 13.
            rightHandSide += equation[j] * (j + 1);
        }
        // The right-hand side is a small integer in every equation, whatever the powers.
        row.push_back(std::to_string(rightHandSide));
        texts.push_back(row);
    }
    return texts;
}

// Row three is twice row two minus row one, the right-hand side included (24 = 2*15 - 6), so the
// system has rank 2 and is consistent.
const Texts singular3 = {{"1", "2", "3", "6"}, {"4", "5", "6", "15"}, {"7", "8", "9", "24"}};
// The same matrix as singular3, but 25 breaks the dependency on the right-hand side only, so the
// coefficients have rank 2 and the augmented matrix rank 3.
const Texts inconsistent3 = {{"1", "2", "3", "6"}, {"4", "5", "6", "15"}, {"7", "8", "9", "25"}};
// The example system's answer is (2, 3, -1), as the square_unique case below checks.
const Texts regular3 = test_support::exampleTexts();
// 0.1 ... 0.9 are not exact in binary, so the rows are dependent only in decimal.
const Texts decimalSingular3 = {
    {"0.1", "0.2", "0.3", "0.6"}, {"0.4", "0.5", "0.6", "1.5"}, {"0.7", "0.8", "0.9", "2.4"}};
// As decimalSingular3, with 2.5 in place of 2.4, so the decimal dependency holds for the
// coefficients but not for the right-hand sides.
const Texts decimalInconsistent3 = {
    {"0.1", "0.2", "0.3", "0.6"}, {"0.4", "0.5", "0.6", "1.5"}, {"0.7", "0.8", "0.9", "2.5"}};
// x + y = 0 and x + y = 1E-20: two parallel equations whose right-hand sides differ only far below
// double resolution relative to 1.
const Texts nearlyParallel = {{"1", "1", "0"}, {"1", "1", "1E-20"}};

// Each case becomes its own test, named by test_names::byName after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    ShapesRanksAndRanges, TypedSystems,
    ::testing::Values(
        // Rounding noise or a tolerance would take these for other verdicts.
        TypedCase{"right_hand_sides_apart_by_1E_minus_15",
                  {{"1", "1", "1"}, {"1", "1", "1.000000000000001"}},
                  Verdict::none,
                  {}},
        TypedCase{"zero_equation_beside_a_tiny_coefficient",
                  {{"0", "0", "7"}, {"1E-14", "0", "5"}},
                  Verdict::none,
                  {}},
        TypedCase{"variables_in_units_1E250_1E_minus_250_1_1E100",
                  systemInUnits({250, -250, 0, 100}),
                  Verdict::unique,
                  {1e-250, 2e250, 3, 4e-100}},
        TypedCase{"variables_in_units_1E160_1E_minus_160_1_1E100",
                  systemInUnits({160, -160, 0, 100}),
                  Verdict::unique,
                  {1e-160, 2e160, 3, 4e-100}},
        TypedCase{"coefficient_1E_minus_15_from_singular",
                  {{"1", "1", "2"}, {"1", "1.000000000000001", "3"}},
                  Verdict::unique,
                  {-999999999999998, 1e15}},
        TypedCase{"thirds_typed_in_15_digits_are_solved_as_typed",
                  {{"0.333333333333333", "0.666666666666667", "1"}, {"1", "2", "3"}},
                  Verdict::unique,
                  {}},
        // A typed fraction is its exact value: 1/3 is a third, where 0.333333333333333 is not.
        TypedCase{"typed_third_makes_one_equation_twice",
                  {{"1/3", "1", "1"}, {"1", "3", "3"}},
                  Verdict::infinite,
                  {}},
        TypedCase{"typed_third_contradicting_its_multiple",
                  {{"1/3", "1", "1"}, {"1", "3", "4"}},
                  Verdict::none,
                  {}},
        TypedCase{"third_in_15_digits_beside_its_multiple",
                  {{"0.333333333333333", "1", "1"}, {"1", "3", "3"}},
                  Verdict::unique,
                  {}},
        TypedCase{"fractions_over_large_primes_make_one_equation_twice",
                  {{"1/999999937", "2/999999929", "3/999999929"},
                   {"999999929", "1999999874", "2999999811"}},
                  Verdict::infinite,
                  {}},
        TypedCase{"fractions_beside_decimals_and_exponents",
                  {{"1/3", "0.25", "1E-3/7", "2"},
                   {"-2/5", "3/-4", "1", "1/7"},
                   {"1", "1", "1", "1E-20/3"}},
                  Verdict::unique,
                  {}},
        TypedCase{"decimal_singular_consistent", decimalSingular3, Verdict::infinite, {}},
        TypedCase{"decimal_singular_inconsistent", decimalInconsistent3, Verdict::none, {}},
        TypedCase{"tenths_proportional_in_decimal",
                  {{"0.1", "0.2", "0.3"}, {"0.3", "0.6", "0.9"}},
                  Verdict::infinite,
                  {}},
        TypedCase{"tenths_proportional_in_decimal_contradicting",
                  {{"0.1", "0.2", "0.3"}, {"0.3", "0.6", "0.91"}},
                  Verdict::none,
                  {}},
        TypedCase{"three_equations_in_five_variables",
                  {{"1", "2", "0", "1", "-1", "3"},
                   {"0", "1", "1", "2", "0", "1"},
                   {"1", "0", "3", "1", "1", "2"}},
                  Verdict::infinite,
                  {}},
        TypedCase{"three_equations_in_five_variables_contradicting",
                  {{"1", "2", "0", "1", "-1", "3"},
                   {"0", "1", "1", "2", "0", "1"},
                   {"1", "3", "1", "3", "-1", "5"}},
                  Verdict::none,
                  {}},
        TypedCase{"five_equations_in_three_variables",
                  {{"1", "1", "1", "2"},
                   {"1", "-1", "0", "3"},
                   {"2", "0", "1", "5"},
                   {"0", "3", "1", "-3"},
                   {"1", "2", "3", "6"}},
                  Verdict::unique,
                  {1, -2, 3}},
        TypedCase{"five_equations_in_three_variables_contradicting",
                  {{"1", "1", "1", "2"},
                   {"1", "-1", "0", "3"},
                   {"2", "0", "1", "5"},
                   {"0", "3", "1", "-3"},
                   {"1", "2", "3", "7"}},
                  Verdict::none,
                  {}},
        TypedCase{"five_equations_in_three_variables_of_rank_two",
                  {{"1", "1", "1", "3"},
                   {"2", "2", "2", "6"},
                   {"1", "-1", "0", "0"},
                   {"3", "1", "2", "6"},
                   {"0", "2", "1", "3"}},
                  Verdict::infinite,
                  {}},
        // x = 1 + 3 * 2^-53 lies halfway between two doubles and goes to the even one.
        TypedCase{"halfway_value_rounds_up_to_even",
                  {{"9007199254740992", "-1", "9007199254740992"}, {"0", "1", "3"}},
                  Verdict::unique,
                  {1 + 0x1p-51, 3}},
        TypedCase{"halfway_value_rounds_down_to_even",
                  {{"9007199254740992", "-1", "9007199254740992"}, {"0", "1", "1"}},
                  Verdict::unique,
                  {1, 1}},
        TypedCase{"tenth_is_rounded_to_nearest_not_down",
                  {{"10", "0", "1"}, {"0", "3", "1"}},
                  Verdict::unique,
                  {0.1, 1.0 / 3}},
        TypedCase{"subnormal_answer",
                  {{"1E300", "0", "1E-20"}, {"0", "1", "1"}},
                  Verdict::unique,
                  {1e-320, 1}},
        TypedCase{"answer_near_the_top_of_the_range",
                  {{"1E-300", "0", "1.7E8"}, {"0", "1", "1"}},
                  Verdict::unique,
                  {1.7e308, 1}},
        TypedCase{"square_unique", regular3, Verdict::unique, {2, 3, -1}},
        TypedCase{"zero_first_pivot_needs_a_row_swap",
                  {{"0", "1", "2"}, {"1", "0", "3"}},
                  Verdict::unique,
                  {3, 2}},
        TypedCase{"zero_pivot_appears_during_elimination",
                  {{"1", "1", "1", "3"}, {"1", "1", "2", "4"}, {"1", "2", "1", "4"}},
                  Verdict::unique,
                  {1, 1, 1}},
        TypedCase{"integer_answers_with_zeros",
                  {{"3", "1", "2", "6"}, {"1", "4", "1", "2"}, {"2", "1", "5", "4"}},
                  Verdict::unique,
                  {2, 0, 0}},
        TypedCase{"fractional_answer_beside_zeros",
                  {{"3", "1", "2", "1"}, {"6", "5", "1", "2"}, {"9", "2", "8", "3"}},
                  Verdict::unique,
                  {1.0 / 3, 0, 0}},
        TypedCase{"singular_consistent", singular3, Verdict::infinite, {}},
        TypedCase{"singular_inconsistent", inconsistent3, Verdict::none, {}},
        TypedCase{"one_to_nine_in_three_equations_of_two_variables",
                  {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}},
                  Verdict::unique,
                  {-1, 2}},
        TypedCase{"more_equations_inconsistent",
                  {{"1", "1", "3"}, {"1", "-1", "1"}, {"2", "1", "6"}},
                  Verdict::none,
                  {}},
        TypedCase{"more_equations_rank_deficient",
                  {{"1", "2", "3"}, {"2", "4", "6"}, {"3", "6", "9"}},
                  Verdict::infinite,
                  {}},
        TypedCase{"fewer_equations_inconsistent",
                  {{"1", "1", "1", "1"}, {"2", "2", "2", "3"}},
                  Verdict::none,
                  {}},
        TypedCase{"zero_equation_beside_a_regular_system",
                  {{"1", "1", "3"}, {"0", "0", "0"}, {"1", "-1", "1"}},
                  Verdict::unique,
                  {2, 1}},
        TypedCase{"all_zero_system", {{"0", "0", "0"}, {"0", "0", "0"}}, Verdict::infinite, {}},
        TypedCase{"variable_absent_from_every_equation",
                  {{"1", "0", "1", "2"}, {"2", "0", "1", "3"}, {"1", "0", "-1", "0"}},
                  Verdict::infinite,
                  {}},
        TypedCase{"absent_variable_and_a_contradiction",
                  {{"1", "0", "1"}, {"1", "0", "2"}},
                  Verdict::none,
                  {}},
        TypedCase{"right_hand_sides_apart_by_1E_minus_20", nearlyParallel, Verdict::none, {}},
        TypedCase{"huge_right_hand_side_keeps_the_pivots",
                  {{"1", "1", "1E300"}, {"1", "-1", "0"}},
                  Verdict::unique,
                  {5e299, 5e299}},
        TypedCase{"equations_near_both_ends_of_the_range",
                  {{"1E-300", "2E-300", "3E-300"}, {"1E300", "-1E300", "0"}},
                  Verdict::unique,
                  {1, 1}},
        TypedCase{"variables_near_both_ends_of_the_range",
                  {{"1", "0", "1E-300"}, {"0", "1", "1E300"}},
                  Verdict::unique,
                  {1e-300, 1e300}},
        TypedCase{"tiny_value_determined_by_its_own_equation",
                  {{"1", "1", "1"}, {"0", "1", "1E-30"}},
                  Verdict::unique,
                  {1, 1e-30}}),
    test_names::byName);

// An equation 0 = c with c not zero contradicts, whatever stands beside it: a large right-hand
// side elsewhere, a tiny coefficient, another zero equation.
TEST(ZeroEquationWithARightHandSide, has_no_solution_beside_any_other_equation) {
    // Partner equations covering tiny, huge and zero coefficients, a huge right-hand side, a plain
    // zero equation and a second contradicting zero equation.
    const std::vector<std::vector<std::string>> others = {
        {"1E-14", "0", "5"}, {"1", "0", "5"},     {"1E300", "1E300", "1E-300"}, {"0", "0", "0"},
        {"0", "0", "-3"},    {"1", "1", "1E300"}, {"-1E-300", "2", "0"}};
    // The contradicting right-hand side is taken from the middle, the bottom and the top of the
    // double range, one of them negative.
    for (const char* rightHandSide : {"7", "1E-300", "-1E300"}) {
        const std::vector<std::string> zero = {"0", "0", rightHandSide};
        for (const auto& other : others) {
            // Both orders are tried, so the verdict cannot depend on whether the zero equation is
            // met before or after the other row.
            for (const bool zeroFirst : {true, false}) {
                // Names the failing combination, for example "0 = 7 above 1E-14 0 5".
                SCOPED_TRACE("0 = " + std::string(rightHandSide) +
                             (zeroFirst ? " above " : " below ") + other[0] + " " + other[1] + " " +
                             other[2]);
                // A two-equation system in two variables: the zero equation plus one partner.
                const Texts typed = zeroFirst ? Texts{zero, other} : Texts{other, zero};
                EXPECT_EQ(solveAndCompareWithExact(typed).verdict, Verdict::none);
            }
        }
    }
}

// The text times 10^power, as typed: "-2.5" becomes "-2.5E7", "1E-20" becomes "1E-13".
std::string timesPowerOfTen(const std::string& text, int power) {
    // npos means the text has no exponent; substr(0, npos) then keeps the whole text.
    const std::size_t e = text.find('E');
    // The new exponent is the old one plus power: for "1E-20" and power 7 this gives -20 + 7 =
    // -13. A text without an exponent counts as exponent 0.
    const int exponent = (e == std::string::npos ? 0 : std::stoi(text.substr(e + 1))) + power;
    // The mantissa is kept as typed, so the scaled text stays exact: "0.6" with power 100 becomes
    // "0.6E100".
    return text.substr(0, e) + "E" + std::to_string(exponent);
}

// An equation in other units, or a variable in other units, changes neither the verdict nor the
// correctly rounded answer of the system so written.
TEST(UnitsOfAnEquationOrAVariable, change_no_verdict_from_1E_minus_300_to_1E300) {
    // Each system is paired with a label for the trace. It mixes exact and decimal dependencies
    // and the nearly parallel pair.
    const std::vector<std::pair<const char*, Texts>> systems = {
        {"singular", singular3},
        {"inconsistent", inconsistent3},
        {"regular", regular3},
        {"decimal singular", decimalSingular3},
        {"decimal inconsistent", decimalInconsistent3},
        {"nearly parallel", nearlyParallel}};
    for (const auto& [name, system] : systems) {
        // The expected verdict comes from the exact reduction of the unscaled system. Multiplying
        // one equation or one column by a nonzero power of ten changes neither the rank of A nor
        // that of [A | b].
        const Verdict verdict = reduceExactly(system).verdict;
        const std::size_t rows = system.size();
        // The width counts the right-hand-side column too, so that column is scaled as well.
        const std::size_t width = system.front().size();
        for (const int power : {-300, -200, -100, -10, 10, 100, 200, 300}) {
            // index runs over the equations first, then over the columns: for a 3 x 4 system,
            // indices 0 to 2 pick an equation and 3 to 6 pick columns 0 to 3, the last being the
            // right-hand side.
            for (std::size_t index = 0; index < rows + width; ++index) {
                const bool row = index < rows;
                SCOPED_TRACE(std::string(name) + (row ? ", equation " : ", column ") +
                             std::to_string(row ? index : index - rows) + " times 1E" +
                             std::to_string(power));
                Texts scaled = system;
                for (std::size_t i = 0; i < rows; ++i) {
                    for (std::size_t j = 0; j < width; ++j) {
                        // For an equation, every entry of row index is scaled. For a column, entry
                        // j == index - rows is scaled in every row.
                        if (row ? i == index : j == index - rows) {
                            scaled[i][j] = timesPowerOfTen(scaled[i][j], power);
                        }
                    }
                }
                // Only the verdict is compared. solveAndCompareWithExact is given the scaled text
                // itself.
                EXPECT_EQ(solveAndCompareWithExact(scaled).verdict, verdict);
            }
        }
    }
}

// Integer systems up to 20 x 20 with answers of 13 digits: each comes out as exactly that
// integer. The right-hand sides stay within 15 digits, so the texts are exact.
TEST(IntegerSystems, get_large_integer_answers_exactly_up_to_20_by_20) {
    // A fixed seed makes every run draw the same systems.
    std::mt19937_64 random(20);
    std::uniform_int_distribution<int> entry(-9, 9);
    // Every answer has |x| below 10^12. With at most 20 terms of |a| <= 9, |b| stays below 1.8E14,
    // which fits int64 and is an integer exactly representable as a double.
    std::uniform_int_distribution<std::int64_t> value(-999'999'999'999, 999'999'999'999);
    for (const int n : {2, 3, 7, 12, 20}) {
        for (int trial = 0; trial < 4; ++trial) {
            SCOPED_TRACE(std::to_string(n) + " variables, trial " + std::to_string(trial));
            std::vector<std::int64_t> x(static_cast<std::size_t>(n));
            for (std::int64_t& v : x) {
                v = value(random);
            }
            Texts typed;
            for (int i = 0; i < n; ++i) {
                std::vector<std::string> row;
                std::int64_t b = 0;
                for (int j = 0; j < n; ++j) {
                    const int a = entry(random);
                    row.push_back(std::to_string(a));
                    // a is promoted to int64 before the multiplication, so the product cannot
                    // overflow int.
                    b += a * x[static_cast<std::size_t>(j)];
                }
                row.push_back(std::to_string(b));
                typed.push_back(row);
            }
            // The exact reduction, not the engine, decides whether the draw is regular, so a
            // singular matrix is skipped without testing the engine on it.
            if (reduceExactly(typed).verdict != Verdict::unique) {
                continue; // a singular random matrix is checked by the tests of ranks
            }
            const Outcome outcome = solveAndCompareWithExact(typed);
            ASSERT_EQ(outcome.verdict, Verdict::unique);
            for (std::size_t j = 0; j < x.size(); ++j) {
                // Compared with ==, not within a tolerance: each answer must come out as exactly
                // the drawn integer.
                EXPECT_EQ(outcome.solution[j], static_cast<double>(x[j])) << "x[" << j + 1 << "]";
            }
        }
    }
}

// The rank of an integer matrix (entries as doubles), computed modulo a prime. It can only fall
// short of the true rank when the prime divides every maximal minor, which for the small
// entries used here does not happen.
int rankModuloPrime(const poleR2& a, std::size_t columns) {
    // 2^31 - 1 is prime, and any two residues below it multiply to less than 2^62, so each product
    // below fits int64.
    constexpr std::int64_t prime = 2147483647;
    // C++ % keeps the sign of the dividend, so adding prime and taking % again maps negative
    // values into [0, prime).
    auto reduce = [](std::int64_t v) { return (v % prime + prime) % prime; };
    // Square-and-multiply modular exponentiation. It is used with exponent prime - 2, which by
    // Fermat's little theorem gives the inverse of a nonzero residue.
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
            // Precondition: each entry must be an integer small enough for int64, since the cast
            // drops any fraction. Only the first columns columns are read, so passing n ignores
            // the right-hand side and n + 1 includes it.
            r.push_back(reduce(static_cast<std::int64_t>(row[j])));
        }
        mod.push_back(r);
    }
    int rank = 0;
    const auto rows = static_cast<int>(mod.size());
    // Columns are scanned left to right. The scan stops once every row holds a pivot, since the
    // rank cannot exceed the number of rows.
    for (std::size_t k = 0; k < columns && rank < rows; ++k) {
        int p = rank;
        // Looks for a nonzero entry in column k among the rows not yet used as pivots.
        while (p < rows && mod[p][k] == 0) {
            ++p;
        }
        // A column with no pivot adds nothing to the rank.
        if (p == rows) {
            continue;
        }
        std::swap(mod[p], mod[rank]);
        // The pivot is nonzero modulo prime here, so its inverse exists.
        const std::int64_t inverse = power(mod[rank][k], prime - 2);
        // Every other row is cleared, both above and below the pivot, as in Gauss-Jordan
        // elimination. Clearing only below would give the same rank.
        for (int i = 0; i < rows; ++i) {
            if (i == rank) {
                continue;
            }
            const std::int64_t f = mod[i][k] * inverse % prime;
            for (std::size_t j = 0; j < columns; ++j) {
                // f and the entries are below prime, so f * mod[rank][j] stays below 2^62, and
                // reduce brings the difference back into range.
                mod[i][j] = reduce(mod[i][j] - f * mod[rank][j]);
            }
        }
        ++rank;
    }
    return rank;
}

// Random integer systems of every shape and rank (A = B C with B m x r and C r x n), with a
// right-hand side inside the range of A (an integer answer), outside it, or at random. The
// verdict matches the exact ranks of A and [A | b], and an integer answer comes out exactly,
// zeros included, also when several are tied by one equation such as x2 - x4 = 0. Four shards
// of 5000 systems each, so that each stays well within the time limit of a test.
class RandomIntegerSystems : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomIntegerSystems, match_the_exact_rank_verdict_and_integer_answers) {
    // Each shard seeds its own generator, 7 to 10, so the four shards draw different systems, and
    // each draw is repeatable.
    std::mt19937 random(7 + GetParam());
    for (int trial = 0; trial < 5000; ++trial) {
        // Both m and n fall in [2, 20], so wide, tall and square shapes all occur.
        const int m = 2 + static_cast<int>(random() % 19);
        const int n = 2 + static_cast<int>(random() % 19);
        // r lies in [1, min(m, n)], and a third of the draws are forced to full rank so that
        // unique verdicts stay common. A product B C has rank at most r.
        int r = 1 + static_cast<int>(random() % static_cast<unsigned>(std::min(m, n)));
        if (random() % 3 == 0) {
            r = std::min(m, n);
        }
        // Entries of B, C and x lie in [-range, range], with range between 1 and 9. Every product
        // and sum below is a small integer and so exact in doubles.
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
        // A gets n + 1 columns, the last holding the right-hand side and starting at zero so kinds
        // 1 and 2 can accumulate into it.
        poleR2 a(m, poleR(n + 1, 0.0));
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < n; ++j) {
                for (int k = 0; k < r; ++k) {
                    // |a_ij| is at most 20 * 9 * 9 = 1620, an integer computed exactly.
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
                // Kind 0 uses a multiple of 5 with no relation to A, so it may or may not lie in
                // A's range.
                row[n] = 5.0 * entry(random);
            } else {
                for (int j = 0; j < n; ++j) {
                    // Kinds 1 and 2 set b = A x, so x solves the system before any nudge.
                    row[n] += row[j] * x[j];
                }
            }
        }
        if (kind == 2) {
            // Kind 2 adds 1 to one right-hand side. This leaves b outside the range of A unless
            // A's rows span every vector, in which case the system stays solvable with a different
            // answer.
            a[random() % static_cast<unsigned>(m)][n] += 1;
        }
        // All entries are integers, as rankModuloPrime requires.
        const int rankA = rankModuloPrime(a, n);
        const int rankAb = rankModuloPrime(a, n + 1);
        // Rouché-Capelli: rank A < rank [A | b] means no solution; equal ranks below n leave free
        // variables; rank n gives a unique answer.
        const Verdict expected = rankA < rankAb ? Verdict::none
                                 : rankA < n    ? Verdict::infinite
                                                : Verdict::unique;

        // The engine is driven directly, so it sees the doubles exactly as built here.
        EquationModel model = modelOf(a);
        eliminate(model);
        ASSERT_EQ(verdictOf(model), expected)
            << "trial " << trial << ": " << m << " x " << n << " of rank " << r;
        // The answer is checked only when b = A x with no nudge. For kinds 0 and 2 a unique answer
        // need not be the drawn integer x.
        if (expected == Verdict::unique && kind == 1) {
            ASSERT_EQ(model.solution, x) << "trial " << trial;
        }
    }
}

// Range(0, 4) yields shards 0 to 3, named by test_names::Numbered with the prefix "shard".
INSTANTIATE_TEST_SUITE_P(Shards, RandomIntegerSystems, ::testing::Range(0U, 4U),
                         test_names::Numbered{"shard"});

// The reduced row echelon form is unique: pivot rows first, each pivot 1 and alone in its
// column, the zero equation last.
TEST(RankDeficientReduction, leaves_the_exact_reduced_row_echelon_form) {
    // singular3 as doubles: rank 2 and consistent.
    EquationModel m = modelOf({{1, 2, 3, 6}, {4, 5, 6, 15}, {7, 8, 9, 24}});
    eliminate(m);
    // Subtracting 4 times row one from row two and scaling gives (0, 1, 2, 3); subtracting twice
    // that from row one gives (1, 0, -1, 0). The dependent row becomes all zeros.
    EXPECT_EQ(m.matrix, (poleR2{{1, 0, -1, 0}, {0, 1, 2, 3}, {0, 0, 0, 0}}));
    // Two pivots in order, and -1 for the third entry, which has none.
    EXPECT_EQ(m.pivotRow, (std::vector<std::int8_t>{0, 1, -1}));
    // The zero row has a zero right-hand side, so no contradiction is flagged.
    EXPECT_FALSE(m.noSolution);
}

// The presenter leaves the sheet alone for a contradiction, and so the elimination leaves the
// matrix: nothing in it needs rounding, so no overflow can hide the verdict.
TEST(Contradiction, leaves_the_matrix_as_it_was) {
    // Rows one and two share coefficients but differ on the right-hand side, and row three reads 0
    // = 1E300. Dividing 1E300 by the 1E-300 pivot would overflow.
    const poleR2 typed = {{1e-300, 1, 1}, {1e-300, 1, 2}, {0, 0, 1e300}};
    EquationModel m = modelOf(typed);
    eliminate(m);
    EXPECT_TRUE(m.noSolution);
    // Compared entry by entry with what was typed: a contradiction is reported with the matrix
    // untouched.
    EXPECT_EQ(m.matrix, typed);
}

// A typed fraction's exact value belongs to the system as typed: it goes with the matrix it sits
// beside, kept while that stays, dropped once the reduced matrix replaces it.
TEST(TypedFractions, stay_beside_a_contradiction_and_go_with_a_reduced_matrix) {
    // builtModel reads the texts, so "1/3" is recorded among the model's typed fractions, which
    // the assertion below requires.
    EquationModel contradicting = testing::builtModel({{"1/3", "1", "1"}, {"1", "3", "4"}});
    // A copy taken before elimination, for comparison after it.
    const TypedFractions typed = contradicting.typedFractions;
    ASSERT_FALSE(typed.empty());
    eliminate(contradicting);
    EXPECT_TRUE(contradicting.noSolution);
    EXPECT_EQ(contradicting.typedFractions, typed);

    // The same first equation with a second one that makes the system regular.
    EquationModel solved = testing::builtModel({{"1/3", "1", "1"}, {"1", "-3", "0"}});
    eliminate(solved);
    EXPECT_FALSE(solved.noSolution);
    // A solved system has its matrix replaced by the reduced one, and the typed fractions go with
    // the old matrix.
    EXPECT_TRUE(solved.typedFractions.empty());
    // x1/3 + x2 = 1 and x1 = 3 x2: x2 = 1/2, x1 = 3/2.
    EXPECT_EQ(solved.solution, (poleR{1.5, 0.5}));
}

// augmented is the system as doubles, each row holding coefficients then the right-hand side.
struct OverflowCase {
    const char* name;
    poleR2 augmented;
};

void PrintTo(const OverflowCase& c, std::ostream* out) {
    *out << c.name;
}

class Overflow : public ::testing::TestWithParam<OverflowCase> {};

// The test passes only when eliminate throws OverflowError with exactly this message. A normal
// return hits FAIL, and any other exception escapes the catch and is reported by gtest as a
// failure.
TEST_P(Overflow, raises_the_overflow_error) {
    EquationModel m = modelOf(GetParam().augmented);
    try {
        eliminate(m);
        FAIL() << "no overflow reported";
    } catch (const OverflowError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

// Each case keeps all its inputs finite except the last two, which feed infinity and NaN directly.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheDoubleRange, Overflow,
    ::testing::Values(
        // 1e-300 x = 1e300: the equation alone needs x = 1e600.
        OverflowCase{"right_hand_side_far_beyond_its_coefficients",
                     {{1e-300, 0, 1e300}, {0, 1, 1}}},
        OverflowCase{"dividing_by_a_small_pivot", {{1e-300, 1, 0}, {2e-300, 1, 1e10}}},
        OverflowCase{"answer_beyond_the_range", {{1, 1, 1e308}, {1, 2, -1e308}}},
        // x = 1e-300 y: a free variable's column entry of 1e600 cannot be written back.
        OverflowCase{"reduced_free_column_beyond_the_range",
                     {{1e-300, 1e300, 0}, {2e-300, 2e300, 0}}},
        OverflowCase{"infinite_input", {{1, 0, INFINITY}, {0, 1, 1}}},
        OverflowCase{"not_a_number_input", {{1, 0, NAN}, {0, 1, 1}}}),
    test_names::byName);

} // namespace
} // namespace engine
