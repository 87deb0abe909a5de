#pragma once

// The FLINT integers behind a Rational, for engine code that computes with them directly.
// Whatever is written through a Rational's numerator() and denominator() must leave it
// canonical: lowest terms, positive denominator (canonicalRational makes one so).

#include "engine/flint_integer.h"
#include "engine/rational.h"

#include <flint/fmpz.h>

namespace engine {

struct RationalAccess {
    static fmpz* numerator(Rational& r) { return r.parts_.numerator(); }
    static fmpz* denominator(Rational& r) { return r.parts_.denominator(); }
    static const fmpz* numerator(const Rational& r) { return r.parts_.numerator(); }
    static const fmpz* denominator(const Rational& r) { return r.parts_.denominator(); }
    static fmpz* numerator(UnreducedFraction& f) { return f.parts_.numerator(); }
    static fmpz* denominator(UnreducedFraction& f) { return f.parts_.denominator(); }
    static const fmpz* numerator(const UnreducedFraction& f) { return f.parts_.numerator(); }
    static const fmpz* denominator(const UnreducedFraction& f) { return f.parts_.denominator(); }
};

// numerator / denominator in lowest terms; the denominator must not be zero.
Rational canonicalRational(const fmpz* numerator, const fmpz* denominator);
// numerator / denominator as they are; the denominator must not be zero.
UnreducedFraction unreducedFraction(const fmpz* numerator, const fmpz* denominator);

} // namespace engine
