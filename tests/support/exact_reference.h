#pragma once

// An exact solve written plainly, to check the elimination by a route of its own: the texts are
// read digit by digit into GMP rationals, reduced by schoolbook Gauss-Jordan on whole fractions,
// and rounded to doubles with integer arithmetic only.

#include "support/systems.h"

#include <gmpxx.h>
#include <string>
#include <vector>

namespace engine::testing {

// A decimal as typed in a cell: optional sign, digits with an optional ".", optional exponent;
// or a fraction of two of them, p/q, spaces around either allowed.
mpq_class exactValueOf(const std::string& text);

struct ExactReduction {
    Verdict verdict = Verdict::unique;
    std::vector<std::vector<mpq_class>> reduced; // reduced row echelon form of [A | b]
    std::vector<mpq_class> values;               // x[1] .. x[n], for one solution
};

ExactReduction reduceExactly(const Texts& texts);

// The decimal with the fewest significant digits that reads back as `value`, which is the number
// the elimination takes a double for. (std::to_chars's plain form would write a large whole double
// with all its digits, 794266992822855936 for 7.94266992822856e+17: another number.)
std::string shortestDecimal(double value);

// The nearest double, ties to even, subnormals included; an infinity beyond the range.
double nearestDouble(const mpq_class& value);

} // namespace engine::testing
