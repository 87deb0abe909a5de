#pragma once

// An exact rational number, always in lowest terms with a positive denominator, so that two equal
// values have equal numerators and denominators. The digits live in FLINT integers; no header but
// engine/rational_access.h shows them, so code that only compares, adds or prints rationals needs
// no FLINT of its own.

#include <compare>
#include <string>

namespace engine {

// Two FLINT integers, a numerator and a denominator, held as the machine words they are
// (engine/flint_integer.h checks that): the one place that copies, moves and frees the digits of
// a Rational or an UnreducedFraction. A copy is deep; a pair moved from reads 0/1.
class IntegerPair {
public:
    IntegerPair() = default; // 0/1
    ~IntegerPair();
    IntegerPair(const IntegerPair& other);
    IntegerPair& operator=(const IntegerPair& other);
    IntegerPair(IntegerPair&& other) noexcept;
    IntegerPair& operator=(IntegerPair&& other) noexcept;

    // FLINT integers, as fmpz* (rational_access.h gives them that type).
    long* numerator() { return &numerator_; }
    long* denominator() { return &denominator_; }
    const long* numerator() const { return &numerator_; }
    const long* denominator() const { return &denominator_; }

private:
    long numerator_ = 0;
    long denominator_ = 1;
};

class Rational {
public:
    Rational() = default; // zero
    Rational(long numerator, long denominator = 1);

    int sign() const;
    bool isZero() const { return sign() == 0; }
    bool isInteger() const;

    // "p/q", or "p" for an integer, with "-" before a negative p: the form GMP's mpq_class reads.
    std::string toString() const;

    Rational operator-() const;
    friend Rational operator+(const Rational& a, const Rational& b);
    friend Rational operator-(const Rational& a, const Rational& b);
    friend Rational operator*(const Rational& a, const Rational& b);
    // b must not be zero.
    friend Rational operator/(const Rational& a, const Rational& b);
    friend bool operator==(const Rational& a, const Rational& b);
    friend std::strong_ordering operator<=>(const Rational& a, const Rational& b);

private:
    friend struct RationalAccess;

    IntegerPair parts_;
};

// A quotient of two integers as it was computed, not in lowest terms: cheap to make where
// reducing would cost a greatest common divisor of long integers. reduced() is the Rational it
// stands for.
class UnreducedFraction {
public:
    UnreducedFraction() = default;                       // zero
    UnreducedFraction(long numerator, long denominator); // the denominator must not be zero

    Rational reduced() const;

private:
    friend struct RationalAccess;

    IntegerPair parts_;
};

} // namespace engine
