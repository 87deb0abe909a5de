#pragma once

// Why the elimination took a row operation, as one sentence of the steps' document:
//
//   "Swap R1 and R3: R1 has 0 in column x1, and R3 is the first row below with a non-zero entry."
//   "Make the pivot 1: multiply R2 by 1/4."
//   "Clear x1 from R3: add 2 times R1."   (or "subtract 2 times R1")
//
// A swap's second clause says what the pivot rule looked for: the first non-zero entry, the
// largest in absolute value ("R3 has the largest entry in absolute value, −5.") or a 1 ("R3 has
// a 1.", then "R3 has a −1.", then the first non-zero entry). Its values are shown as the
// matrices show theirs, in the style chosen.

#include "engine/steps/steps_document.h"
#include "engine/steps/worked_elimination.h"

#include <cstddef>

namespace engine::steps {

// `before`: the matrix the operation was made on; `column`: the pivot column it works on, from 0;
// `rule`: the rule that chose the pivot row.
Formula reasonFor(const RowOperation& operation, const MatrixSnapshot& before, std::size_t column,
                  PivotRule rule, ValueStyle style);

} // namespace engine::steps
