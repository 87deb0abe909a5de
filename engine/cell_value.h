#pragma once

// What the build of the model reads a cell's text as. A cell holds a number text
// (parseNumberText, whose every reading and refusal stands) or else a fraction p/q: a text with
// exactly one "/" whose two sides (spaces around the "/" allowed) are each a number text, read as
// it would be alone in a cell, with the user's decimal symbol, a sign and an exponent: 1/3, -2/5,
// 3/-4, 1E-3/7. Each side stands for the exact value the elimination takes its double for (the
// shortest decimal that reads back as it); the fraction is their exact quotient, which its
// double, the nearest one, only comes near. A saved file's syntax has no fractions: this is the
// sheet's alone.

#include "engine/rational.h"

#include <optional>
#include <string_view>

namespace engine {

struct CellValue {
    double value = 0.0;
    std::optional<Rational> exact; // for a fraction
};

// Throws ConversionError naming the whole text when it is no number text and no fraction, or a
// fraction whose side is no number text or whose denominator reads as 0; OverflowError when a
// side is too large for a double, as that side alone would, or when the quotient is. A quotient
// too small for a double reads as 0 or a subnormal, its exact value as it is.
CellValue readCellValue(std::string_view text);

} // namespace engine
