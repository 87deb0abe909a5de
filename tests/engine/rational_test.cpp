/*
 * Tests Rational and UnreducedFraction with gtest tables. The tables cover reduction to lowest
 * terms with a positive denominator, exact arithmetic whose results outgrow a machine word,
 * ordering by value, and independent copies and moves. Each table row runs under SCOPED_TRACE, so
 * a failure names its input. Canonical rows serve both the Rational and the UnreducedFraction
 * tables.
 */
#include "engine/rational.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Canonical {
    long numerator;
    long denominator;
    std::string text;
};

TEST(RationalConstruction, keeps_lowest_terms_with_a_positive_denominator) {
    const std::vector<Canonical> cases = {
        {0, 5, "0"}, {6, 4, "3/2"}, {-6, 4, "-3/2"}, {6, -4, "-3/2"},           {-6, -4, "3/2"},
        {7, 1, "7"}, {10, 5, "2"},  {-1, 3, "-1/3"}, {1, 1000000, "1/1000000"}, {0, -3, "0"}};
    for (const Canonical& c : cases) {
        SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator));
        const Rational r(c.numerator, c.denominator);
        EXPECT_EQ(r.toString(), c.text);
        // A value counts as an integer exactly when its canonical text has no slash, as 10/5 gives
        // "2".
        EXPECT_EQ(r.isInteger(), c.text.find('/') == std::string::npos);
        // A zero numerator gives sign 0 whatever the denominator's sign (0/-3). Otherwise the sign
        // is -1 when exactly one part is negative, so -6/-4 gives 1.
        EXPECT_EQ(r.sign(), c.numerator == 0                           ? 0
                            : (c.numerator < 0) != (c.denominator < 0) ? -1
                                                                       : 1);
    }
    EXPECT_THROW(Rational(1, 0), std::invalid_argument);
}

struct Arithmetic {
    const char* name;
    Rational a;
    Rational b;
    const char* sum;
    const char* difference;
    const char* product;
    const char* quotient;
};

TEST(RationalArithmetic, gives_exact_canonical_results) {
    // In large_words each operand fits in a long, but the product's numerator, 16 followed by 36
    // zeros, does not, so exactness beyond one word is checked.
    const std::vector<Arithmetic> cases = {
        {"halves_and_thirds", Rational(1, 2), Rational(1, 3), "5/6", "1/6", "1/6", "3/2"},
        {"opposites_cancel", Rational(-2, 7), Rational(2, 7), "0", "-4/7", "-4/49", "-1"},
        {"negative_divisor", Rational(3), Rational(-4), "-1", "7", "-12", "-3/4"},
        {"large_words", Rational(4000000000000000000L, 3), Rational(4000000000000000000L, 3),
         "8000000000000000000/3", "0", "16000000000000000000000000000000000000/9", "1"}};
    for (const Arithmetic& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((c.a + c.b).toString(), c.sum);
        EXPECT_EQ((c.a - c.b).toString(), c.difference);
        EXPECT_EQ((c.a * c.b).toString(), c.product);
        EXPECT_EQ((c.a / c.b).toString(), c.quotient);
    }
    // A zero divisor in arithmetic is expected to throw domain_error, while a zero denominator at
    // construction throws invalid_argument.
    EXPECT_THROW(Rational(1) / Rational(), std::domain_error);
}

TEST(RationalComparison, orders_by_value) {
    // Equality compares values after reduction, so 2/4 equals 1/2.
    EXPECT_EQ(Rational(2, 4), Rational(1, 2));
    EXPECT_NE(Rational(1, 2), Rational(-1, 2));
    EXPECT_LT(Rational(-1, 2), Rational(1, 3));
    EXPECT_LT(Rational(1, 3), Rational(1, 2));
    EXPECT_GT(Rational(7), Rational(13, 2));
    EXPECT_EQ(-Rational(3, 5), Rational(-3, 5));
}

// Copies are independent, and a value moved out of leaves a usable zero behind; a big value
// (past one machine word) makes a shallow copy show as a double free under the sanitizers.
TEST(RationalValueSemantics, copies_and_moves_big_values_safely) {
    // The square, 1.6e37, exceeds any long, so big holds a multi-word value before it is copied.
    Rational big = Rational(4000000000000000000L) * Rational(4000000000000000000L);
    Rational copy = big;
    copy = copy + Rational(1);
    EXPECT_EQ(big.toString(), "16000000000000000000000000000000000000");
    EXPECT_EQ(copy.toString(), "16000000000000000000000000000000000001");
    Rational moved = std::move(big);
    EXPECT_EQ(moved.toString(), "16000000000000000000000000000000000000");
    EXPECT_TRUE(big.isZero()); // NOLINT(bugprone-use-after-move): the state is specified
    big = moved;
    EXPECT_EQ(big, moved);
}

// A fraction keeps its integers as made and reduces only when read as a rational.
TEST(FractionReduction, gives_the_rational_in_lowest_terms) {
    const std::vector<Canonical> cases = {
        {6, 4, "3/2"}, {6, -4, "-3/2"}, {-5, -10, "1/2"}, {0, 7, "0"}, {21, 7, "3"}};
    for (const Canonical& c : cases) {
        SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator));
        const UnreducedFraction fraction(c.numerator, c.denominator);
        // The copy and the move run UnreducedFraction's copy and move constructors; the moved-from
        // copy is not read again.
        UnreducedFraction copy = fraction;
        const UnreducedFraction moved = std::move(copy);
        EXPECT_EQ(fraction.reduced().toString(), c.text);
        // The moved value must reduce to the same Rational as the original it came from.
        EXPECT_EQ(moved.reduced(), fraction.reduced());
    }
    EXPECT_THROW(UnreducedFraction(1, 0), std::invalid_argument);
}

} // namespace
} // namespace engine
