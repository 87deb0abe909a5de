#pragma once

// How the steps write an exact value, in one of two styles the user chooses:
//
// - fractions (the default): exactly when the value is an integer of at most 15 digits, p/q in
//   lowest terms with p and q of at most 6 digits each or with a text no longer than the decimal
//   it would replace (1/6000000, not ≈1.66666666666667E−7), or a decimal of at most 15
//   significant digits; anything else as ≈ and the value rounded to 15 significant digits;
// - decimals: every value rounded to 15 significant digits, with ≈ where that is not exact.
//
// Decimals are laid out as formatNumber lays out a double (positional from 0.0001 up to 10^15,
// a power of ten otherwise) with the decimal separator of the moment, but are computed from the
// rational itself, so 1E-400 and 1E500 show as such. Each form then writes the pieces its own
// way (shown_value.h).

#include "engine/rational.h"
#include "engine/steps/shown_value.h"

namespace engine::steps {

enum class ValueStyle { fractions, decimals };

ShownValue showValue(const Rational& value, ValueStyle style);

} // namespace engine::steps
