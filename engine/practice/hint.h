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
// The largest entry's rule in Gauss-Jordan's reduction cannot tell from the matrix alone a pivot
// it has scaled to 1, with larger entries still below it, from a 1 typed there: a 1 in the
// pivot's place stays when the last operation scaled its row or cleared another row with it, and
// otherwise the rule chooses again. So from the start the hints are the steps' own operations.

#include "engine/practice/practice_record.h"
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

// `last`: the operation that led to the matrix, if any.
std::optional<Hint> hintFor(const steps::MatrixSnapshot& matrix, steps::Path path,
                            steps::ValueStyle style = steps::ValueStyle::fractions,
                            const RowOperation* last = nullptr);
// From the record's current matrix and its last operation.
std::optional<Hint> hintFor(const PracticeRecord& record, steps::Path path,
                            steps::ValueStyle style = steps::ValueStyle::fractions);

} // namespace engine::practice
