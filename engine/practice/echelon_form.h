#pragma once

// How far a matrix [A | b] is reduced, judged on A as textbooks judge an augmented matrix whose
// right-hand side is never a pivot column (the worked elimination's): a row's leading entry is
// its first non-zero coefficient, and a row 0 … 0 | c counts as a zero row, whatever c is. Its c
// says that the system has no solution, not how far the elimination has come; so the matrix the
// steps end with is always reduced, a contradiction row and all.
//
// - Row echelon form: the zero rows at the bottom, each leading entry to the right of the one
//   above, zeros below the leading entries (no leading 1s needed).
// - Reduced row echelon form: also each leading entry 1 and the only non-zero entry of its
//   column.

#include "engine/steps/worked_elimination.h"

#include <cstdint>
#include <vector>

namespace engine::practice {

struct EchelonState {
    // The leading entries' columns of the rows from the top that already form an echelon form:
    // each of them has its leading entry to the left of every leading entry below it, so the
    // rows below have zeros there and to the left. The rows after them are not all zero rows
    // unless echelon is true.
    std::vector<std::uint8_t> leadingColumns;
    bool echelon = false;
    bool reduced = false;
};

// A matrix without rows is reduced.
EchelonState echelonStateOf(const steps::MatrixSnapshot& matrix);

} // namespace engine::practice
