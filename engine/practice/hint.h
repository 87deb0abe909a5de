#pragma once

// The hint of a practice: from whatever matrix the student has reached, the next operation that
// the chosen method and pivot rule would take, with the steps' sentence for why:
//
//   current matrix ──hintFor(path)──> R1 ↔ R2, "Swap R1 and R2: R1 has 0 in column x1, and …"
//                                     or none: the matrix is in reduced row echelon form
//
// - Gauss-Jordan: the first column from the left that is not yet a reduced pivot column at the
//   current pivot row (its pivot 1, the rest of the column 0): the swap the rule asks for, the
//   scaling of the pivot to 1, then the clearing of the other rows, from the top.
// - Gaussian and forward-backward: the forward phase (the swap, then the clearing below) until
//   the matrix is in row echelon form, then the backward phase from the rightmost pivot up
//   (scaling to 1, clearing above), so that the hints always lead to the reduced form, back
//   substitution's matrix or not.
//
// A pivot that is 1 already stays where it is in Gauss-Jordan's reduction, whatever the rule:
// once the pivot is scaled the matrix cannot tell a 1 made from a 1 typed, and choosing again
// would swap the scaled pivot away. From the start the hints are the steps' own operations,
// except that the largest entry's rule keeps a typed 1 that a larger entry below would replace.

#include "engine/practice/row_operation.h"
#include "engine/steps/steps_document.h"
#include "engine/steps/worked_elimination.h"

#include <cstddef>
#include <optional>

namespace engine::practice {

struct Hint {
    RowOperation operation;
    std::size_t column = 0; // the pivot column it works on, from 0
    steps::Formula reason;  // step_reasons.h's sentence, its values in the style chosen
};

std::optional<Hint> hintFor(const steps::MatrixSnapshot& matrix, steps::Path path,
                            steps::ValueStyle style = steps::ValueStyle::fractions);

} // namespace engine::practice
