#pragma once

// Row operations typed as text, read into RowOperations or refused with a sentence that says
// what is wrong, in words a teacher's script can match:
//
//   "R2 -> R2 - 3R1; R1 <-> R3" ──readOperations──> [R2 → R2 − 3·R1, R1 ↔ R3]
//   "R4 -> R4 + R1"             ──readOperations──> "Operation 1 (R4 -> R4 + R1): R4: the system
//                                                    has 3 equations."
//
// A line holds operations separated by ";" or line breaks (a comma never separates them; empty
// ones are skipped). Each is two sides around an arrow:
// - "->", "→", "=" (the target alone on the left, or alone on the right when the left is not a
//   row alone: "-3R1 + R2 -> R2"), "<-", "←" (the target on the left), "<->", "↔" (a swap of two
//   rows alone). "<->" is read before "<-", "->" before "-".
// - A side is terms joined by "+", "-" or "−" (U+2212), the first one with a sign or none. A term
//   is a row, "R2" or "r2" or "(R2)", with an optional factor before it, which binds to it, and
//   an optional divisor after it: "3R1", "3*R1", "3·R1", "3 R1", "2/3R1" and "1/2 R1" are
//   (2/3)·R1 and (1/2)·R1, "(1/2)R1", "(-1/2)·R1", "R1/2", "2R1/3". A sign may also follow a
//   "/", as in a cell's fraction: "1/-2 R1", "R1/-2".
// - A number is digits with at most one decimal symbol, a point or the user's (decimalSeparator),
//   and an exponent right after a digit ("1e3", "2.5E-2"; an "e" after anything else is no
//   exponent) of at most three digits' worth (999). Its value is exact: 0.1 is 1/10.
// - Terms of the same row add up ("R2 -> R2 + R2" scales R2 by 2). What remains must be one
//   operation of row_operation.h: the target with a non-zero factor, and at most one other row.
// Blanks (spaces, tabs) may stand between any two parts and around the whole.

#include "engine/practice/row_operation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::practice {

struct OperationError {
    std::size_t operation = 0; // counted from 1, among the operations that are not empty
    std::string text;          // as typed, without the blanks around it
    std::string sentence;      // what is wrong: "A row cannot be scaled by 0."

    // The operation by its number and text, then the sentence:
    // "Operation 2 (R1 -> 0R1): A row cannot be scaled by 0."
    std::string message() const;
};

struct OperationReading {
    std::vector<RowOperation> operations; // every operation of the text, or none on an error
    std::optional<OperationError> error;  // the first operation that cannot be read
};

// Reads the operations of a system with `equations` equations, with the decimal symbol of the
// moment. The text is read in one pass; only the exact sums of the factors of one row grow
// faster than its length, and only for many terms of that row.
OperationReading readOperations(std::string_view text, std::uint8_t equations);

} // namespace engine::practice
