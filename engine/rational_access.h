#pragma once

// The FLINT integers behind a Rational, for engine code that computes with them directly.
// Whatever is written through numerator() and denominator() must leave the value canonical:
// lowest terms, positive denominator (setCanonical does that).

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
};

// numerator / denominator in lowest terms; the denominator must not be zero.
Rational canonicalRational(const fmpz* numerator, const fmpz* denominator);

} // namespace engine
