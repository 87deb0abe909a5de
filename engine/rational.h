#pragma once

// An exact rational number, always in lowest terms with a positive denominator, so that two equal
// values have equal numerators and denominators. The digits live in FLINT integers; no header but
// engine/rational_access.h shows them, so code that only compares, adds or prints rationals needs
// no FLINT of its own.

#include <compare>
#include <string>

namespace engine {

class Rational {
public:
    Rational() = default; // zero
    Rational(long numerator, long denominator = 1);
    ~Rational();
    Rational(const Rational& other);
    Rational& operator=(const Rational& other);
    Rational(Rational&& other) noexcept;
    Rational& operator=(Rational&& other) noexcept;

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

    // FLINT's integer type is one machine word, a small value or a tagged pointer to a GMP
    // integer (checked where FLINT is included), so the two are held as such words directly.
    long numerator_ = 0;
    long denominator_ = 1;
};

} // namespace engine
