#pragma once

// How the exact arithmetic reads a double: as the shortest decimal that reads back as it, which
// for every number of up to 15 significant digits in the normal range is the very text the user
// typed (a typed 0.1 is 1/10). The elimination and the worked elimination both read the model
// through this, so they start from the same rationals.

#include "engine/equation_model.h"
#include "engine/flint_integer.h"

#include <flint/fmpz.h>

namespace engine {

// Writes the equation's entries (coefficients, then right-hand side) as integers with no power
// of ten common to all of them into integers[0 .. equation.size()-1], already initialised, and
// returns the power of ten p with equation = integers × 10^p (0 for an all-zero equation).
// Throws OverflowError for an infinite or NaN entry: it has no exact value. The powers of ten
// come from `tens`, which a reader of several equations keeps for all of them.
long readEquation(const poleR& equation, fmpz* integers, PowersOfTen& tens);

} // namespace engine
