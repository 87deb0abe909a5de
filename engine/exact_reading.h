#pragma once

// How the exact arithmetic reads the model: an entry typed as a fraction is its exact value
// (typedFractions), and every other entry's double is the shortest decimal that reads back as it,
// which for every number of up to 15 significant digits in the normal range is the very text the
// user typed (a typed 0.1 is 1/10). The elimination and the worked elimination both read the
// model through this, so they start from the same rationals.

#include "engine/equation_model.h"
#include "engine/flint_integer.h"
#include "engine/rational.h"

#include <flint/fmpz.h>

namespace engine {

// The rational a double stands for: the shortest decimal that reads back as it. Throws
// OverflowError for an infinite or NaN value, which has no exact value.
Rational decimalValue(double value, PowersOfTen& tens);

// How an equation's integers give back its entries: entry = integer × 10^power / denominator.
struct EquationScale {
    long power = 0;
    FlintInteger denominator; // positive: 1 unless an entry of the equation is a typed fraction
};

// Writes the entries of equation `row` of the model (coefficients, then right-hand side) as
// integers into integers[0 .. numCols], already initialised, and returns their scale. Without a
// typed fraction the integers have no power of ten common to all of them (power 0 for an
// all-zero equation); with one, the denominator is the least common multiple of the fractions'
// denominators and the power is at most 0. Throws OverflowError for an infinite or NaN entry: it
// has no exact value. The powers of ten come from `tens`, which a reader of several equations
// keeps for all of them.
EquationScale readEquation(const EquationModel& source, std::size_t row, fmpz* integers,
                           PowersOfTen& tens);

} // namespace engine
