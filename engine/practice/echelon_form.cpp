/*
 * Classifies an augmented matrix by its coefficient columns alone: each row's leading column is
 * found first, then suffix minima let one pass from the top accept rows whose leading entry lies
 * left of every one below. Only an echelon form is tested for the reduced form.
 */
#include "engine/practice/echelon_form.h"

#include "engine/steps/exact_row.h"

#include <algorithm>
#include <flint/fmpz.h>
#include <limits>

namespace engine::practice {
namespace {

constexpr std::size_t noLeadingEntry = std::numeric_limits<std::size_t>::max();

// The column of the row's first non-zero coefficient, or noLeadingEntry.
std::size_t leadingColumnOf(const steps::ExactRow& row, std::size_t variables) {
    // The right-hand side column is never scanned, so a row 0 … 0 | c has no leading entry.
    for (std::size_t j = 0; j < variables; ++j) {
        if (!fmpz_is_zero(row.numerator(j))) {
            return j;
        }
    }
    return noLeadingEntry;
}

// Each leading entry 1 and alone in its column; the matrix is in echelon form.
bool isReduced(const steps::MatrixSnapshot& matrix, const std::vector<std::uint8_t>& leading) {
    for (std::size_t i = 0; i < leading.size(); ++i) {
        const steps::ExactRow& row = matrix.row(i);
        // A row keeps numerators over one shared denominator, so its leading entry is 1 exactly
        // when that numerator equals the denominator.
        if (!fmpz_equal(row.numerator(leading[i]), row.denominator())) {
            return false;
        }
        // Only rows above need checking, since the rows below are zero in this column in an
        // echelon form.
        for (std::size_t above = 0; above < i; ++above) {
            if (!fmpz_is_zero(matrix.row(above).numerator(leading[i]))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

EchelonState echelonStateOf(const steps::MatrixSnapshot& matrix) {
    const std::size_t rows = matrix.rowCount();
    if (rows == 0) {
        return {{}, true, true};
    }
    const std::size_t variables = matrix.columnCount() - 1;
    std::vector<std::size_t> leading(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        leading[i] = leadingColumnOf(matrix.row(i), variables);
    }
    // firstBelow[i]: the leftmost leading entry of the rows after row i.
    std::vector<std::size_t> firstBelow(rows, noLeadingEntry);
    for (std::size_t i = rows - 1; i > 0; --i) {
        firstBelow[i - 1] = std::min(firstBelow[i], leading[i]);
    }
    EchelonState state;
    std::size_t i = 0;
    // With leading columns {0, 2, 1} the suffix minima are {1, 1, none}: row 0 is accepted, and
    // row 1 stops the loop because 2 is not left of 1.
    for (; i < rows && leading[i] != noLeadingEntry && leading[i] < firstBelow[i]; ++i) {
        state.leadingColumns.push_back(static_cast<std::uint8_t>(leading[i]));
    }
    // A stop before the end is still an echelon form when that row and all after it are zero rows.
    state.echelon = i == rows || (leading[i] == noLeadingEntry && firstBelow[i] == noLeadingEntry);
    state.reduced = state.echelon && isReduced(matrix, state.leadingColumns);
    return state;
}

} // namespace engine::practice
