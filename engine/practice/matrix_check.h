#pragma once

// The check of a matrix that a student worked out by hand as the result of one row operation:
// which entries are wrong, and what they should be. The student types [A | b] as cell texts, and
// each is read as the sheet reads a cell (readCellValue: a number text with the decimal symbol
// of the moment, or a fraction p/q) and taken at its exact value: a typed 0.5 is 1/2, and a
// typed 0.333333333333333 is not 1/3.

#include "engine/practice/row_operation.h"
#include "engine/rational.h"
#include "engine/steps/worked_elimination.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::practice {

// Row by row, each row's coefficients and then its right-hand side.
using TypedMatrix = std::vector<std::vector<std::string>>;

struct WrongEntry {
    std::uint8_t row = 0;    // counted from 0
    std::uint8_t column = 0; // a variable's, or the right-hand side's, the last
    Rational expected;
    // Why the text is no number (the cell reader's message, "'x' is not a valid floating point
    // value"); empty for a number that is not the expected one.
    std::string unreadable;
};

// The entries of `typed` that differ from `expected`, row by row and left to right. Throws
// std::invalid_argument when `typed` is not of the matrix's size.
std::vector<WrongEntry> wrongEntries(const steps::MatrixSnapshot& expected,
                                     const TypedMatrix& typed);

// The same for the matrix that `operation` gives from `before` (practice_record.h's applied).
std::vector<WrongEntry> checkResult(const steps::MatrixSnapshot& before,
                                    const RowOperation& operation, const TypedMatrix& typed);

} // namespace engine::practice
