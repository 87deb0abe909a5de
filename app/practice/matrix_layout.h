#pragma once

// A matrix [A | b] as the practice window shows it, in a fixed-width font: one line a row, its
// values right-aligned in columns, a bar before b, and the leading entries of the rows that
// already form an echelon form from the top in brackets ("[2]"), so that they stand out without
// colour; the HTML form also sets them in bold. Every other value has a blank on each side
// instead of the brackets, so the columns stay aligned.

#include "engine/steps/value_text.h"
#include "engine/steps/worked_elimination.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace app {

enum class MatrixMarkup { plain, html };

// leadingColumns[i] is the column of row i's leading entry, for the first rows (echelon_form.h).
QString matrixLayout(const engine::steps::MatrixSnapshot& matrix, engine::steps::ValueStyle style,
                     const std::vector<std::uint8_t>& leadingColumns, MatrixMarkup markup);

} // namespace app
