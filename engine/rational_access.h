#pragma once

// The FLINT integers behind a Rational, for engine code that computes with them directly.
// Whatever is written through a Rational's numerator() and denominator() must leave it
// canonical: lowest terms, positive denominator (canonicalRational makes one so).

#include "engine/rational.h"

#include <flint/fmpz.h>
#include <type_traits>

namespace engine {

static_assert(std::is_same_v<fmpz, long>, "Rational holds FLINT integers as machine words");

struct RationalAccess {
    static fmpz* numerator(Rational& r) { return &r.numerator_; }
    static fmpz* denominator(Rational& r) { return &r.denominator_; }
    static const fmpz* numerator(const Rational& r) { return &r.numerator_; }
    static const fmpz* denominator(const Rational& r) { return &r.denominator_; }
    static fmpz* numerator(Fraction& f) { return &f.numerator_; }
    static fmpz* denominator(Fraction& f) { return &f.denominator_; }
    static const fmpz* numerator(const Fraction& f) { return &f.numerator_; }
    static const fmpz* denominator(const Fraction& f) { return &f.denominator_; }
};

// numerator / denominator in lowest terms; the denominator must not be zero.
Rational canonicalRational(const fmpz* numerator, const fmpz* denominator);
// numerator / denominator as they are; the denominator must not be zero.
Fraction fractionOf(const fmpz* numerator, const fmpz* denominator);

} // namespace engine
