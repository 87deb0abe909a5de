/*
 * Works out a practice hint's next row operation afresh from the current matrix on every call.
 * Gauss-Jordan walks the columns left to right, swapping, scaling and clearing in one pass. The
 * other methods run a forward phase and, once it has nothing left, a backward phase on the echelon
 * form. The pivot rule picks the rows, and the last applied operation is the only history
 * consulted. The chosen operation is then turned into the steps' record so that reasonFor can
 * write its sentence.
 */
#include "engine/practice/hint.h"

#include "engine/practice/echelon_form.h"
#include "engine/rational_access.h"
#include "engine/steps/step_reasons.h"

#include <utility>

namespace engine::practice {
namespace {

using steps::MatrixSnapshot;
using steps::PivotRule;

// The operation and the column it works on, before its reason is written.
struct Next {
    RowOperation operation;
    std::size_t column;
};

std::size_t variablesOf(const MatrixSnapshot& matrix) {
    // A matrix without rows never has 1 taken from its column count, and the column loops then run
    // zero times.
    return matrix.rowCount() == 0 ? 0 : matrix.columnCount() - 1;
}

// The first row from `from` whose entry in the column is `wanted`, or the row count.
std::size_t firstWith(const MatrixSnapshot& matrix, std::size_t from, std::size_t column,
                      const Rational& wanted) {
    std::size_t i = from;
    while (i < matrix.rowCount() && matrix.entry(i, column) != wanted) {
        ++i;
    }
    return i;
}

// The first row from `from`, other than `skip`, with a non-zero entry in the column.
std::size_t firstNonZero(const MatrixSnapshot& matrix, std::size_t from, std::size_t column,
                         std::size_t skip) {
    for (std::size_t i = from; i < matrix.rowCount(); ++i) {
        if (i != skip && !matrix.entry(i, column).isZero()) {
            return i;
        }
    }
    return matrix.rowCount();
}

// The row at or below `row` that the rule takes the pivot from, as the worked elimination's
// findPivot chooses it; the row count when the column is 0 there.
std::size_t pivotRowOf(const MatrixSnapshot& matrix, std::size_t row, std::size_t column,
                       PivotRule rule) {
    const std::size_t m = matrix.rowCount();
    const std::size_t first = firstNonZero(matrix, row, column, m);
    if (first == m || rule == PivotRule::firstNonZero) {
        return first;
    }
    if (rule == PivotRule::one) {
        // Under the one rule a 1 beats a -1, each searched from the first non-zero row down; with
        // neither, that first row wins.
        for (const long sign : {1L, -1L}) {
            if (const std::size_t i = firstWith(matrix, first, column, Rational(sign)); i < m) {
                return i;
            }
        }
        return first;
    }
    std::size_t best = first;
    Rational largest = matrix.entry(first, column);
    largest = largest.sign() < 0 ? -largest : largest;
    for (std::size_t i = first + 1; i < m; ++i) {
        Rational entry = matrix.entry(i, column);
        entry = entry.sign() < 0 ? -entry : entry;
        // Only a strictly larger magnitude replaces the best, so ties go to the upper row: for
        // entries 2, -5, 5 the pivot is the -5 row.
        if (entry > largest) {
            best = i;
            largest = std::move(entry);
        }
    }
    return best;
}

RowOperation clearing(const MatrixSnapshot& matrix, std::size_t row, std::size_t pivotRow,
                      std::size_t column) {
    // The pivot entry is non-zero, because callers pass a row chosen by pivotRowOf or a leading
    // entry; for an entry 6 over a pivot 3 the factor is -2.
    const Rational factor = -(matrix.entry(row, column) / matrix.entry(pivotRow, column));
    return replacementOf(static_cast<std::uint8_t>(row), Rational(1),
                         static_cast<std::uint8_t>(pivotRow), factor);
}

RowOperation pivotToOne(const MatrixSnapshot& matrix, std::size_t row, std::size_t column) {
    return scalingOf(static_cast<std::uint8_t>(row), Rational(1) / matrix.entry(row, column));
}

// Whether the last operation scaled the row or cleared another row with it: then the row holds
// the pivot being worked on.
bool workedOn(const RowOperation* last, std::size_t row) {
    // Swaps never count; only scaling this row, or using it as the source of a clearing, keeps its
    // 1.
    return last != nullptr && ((last->kind == OperationKind::scale && last->target == row) ||
                               (last->kind == OperationKind::addMultiple && last->source == row));
}

std::optional<Next> reductionStep(const MatrixSnapshot& matrix, PivotRule rule,
                                  const RowOperation* last) {
    const std::size_t m = matrix.rowCount();
    std::size_t row = 0;
    for (std::size_t column = 0; column < variablesOf(matrix) && row < m; ++column) {
        // Each call starts again at column 0. A finished column yields no operation, because its 1
        // at `row` with zeros elsewhere is what every rule picks.
        const std::size_t pivot = pivotRowOf(matrix, row, column, rule);
        if (pivot == m) {
            continue; // a free column
        }
        const bool one = matrix.entry(row, column) == Rational(1);
        // A pivot chosen in another row is swapped up first, and a pivot in place that is not 1 is
        // scaled. A 1 in place is kept despite another chosen row only when workedOn says the last
        // operation made or used it.
        if (!one || (pivot != row && !workedOn(last, row))) {
            return Next{pivot != row ? swapOf(static_cast<std::uint8_t>(row),
                                              static_cast<std::uint8_t>(pivot))
                                     : pivotToOne(matrix, row, column),
                        column};
        }
        // Other rows are cleared from the top, above and below the pivot alike, one per call.
        if (const std::size_t other = firstNonZero(matrix, 0, column, row); other < m) {
            return Next{clearing(matrix, other, row, column), column};
        }
        ++row;
    }
    return std::nullopt;
}

std::optional<Next> forwardStep(const MatrixSnapshot& matrix, PivotRule rule) {
    const std::size_t m = matrix.rowCount();
    std::size_t row = 0;
    for (std::size_t column = 0; column < variablesOf(matrix) && row < m; ++column) {
        const std::size_t pivot = pivotRowOf(matrix, row, column, rule);
        if (pivot == m) {
            continue;
        }
        // The forward phase never scales; leading entries keep their values until backwardStep.
        if (pivot != row) {
            return Next{swapOf(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(pivot)),
                        column};
        }
        if (const std::size_t below = firstNonZero(matrix, row + 1, column, m); below < m) {
            return Next{clearing(matrix, below, row, column), column};
        }
        ++row;
    }
    return std::nullopt;
}

// On a row echelon form: from the last pivot row up, its pivot scaled to 1, then the rows above
// cleared from the top.
std::optional<Next> backwardStep(const MatrixSnapshot& matrix) {
    const std::vector<std::uint8_t> leading = echelonStateOf(matrix).leadingColumns;
    // The condition decrements before use, so the unsigned index stops after row 0.
    for (std::size_t row = leading.size(); row-- > 0;) {
        const std::size_t column = leading[row];
        if (matrix.entry(row, column) != Rational(1)) {
            return Next{pivotToOne(matrix, row, column), column};
        }
        // The search from the top meets rows above first; above < row limits clearing to them.
        if (const std::size_t above = firstNonZero(matrix, 0, column, row); above < row) {
            return Next{clearing(matrix, above, row, column), column};
        }
    }
    return std::nullopt;
}

// The operation as the steps record it, for their reason sentences.
steps::RowOperation stepsOperation(const RowOperation& operation) {
    if (operation.kind == OperationKind::swap) {
        return {steps::OperationKind::swap, operation.target, operation.source,
                UnreducedFraction(1, 1)};
    }
    const bool scale = operation.kind == OperationKind::scale;
    // A scaling's multiplier is held in targetFactor, a replacement's in factor.
    const Rational& factor = scale ? operation.targetFactor : operation.factor;
    return {
        scale ? steps::OperationKind::scale : steps::OperationKind::addMultiple, operation.target,
        operation.source,
        unreducedFraction(RationalAccess::numerator(factor), RationalAccess::denominator(factor))};
}

} // namespace

std::optional<Hint> hintFor(const MatrixSnapshot& matrix, steps::Path path, steps::ValueStyle style,
                            const RowOperation* last) {
    std::optional<Next> next;
    if (path.method == steps::Method::gaussJordan) {
        next = reductionStep(matrix, path.pivot, last);
    } else {
        next = forwardStep(matrix, path.pivot);
        // The backward phase runs only once forwardStep finds nothing left to do.
        if (!next) {
            next = backwardStep(matrix);
        }
    }
    if (!next) {
        return std::nullopt;
    }
    steps::Formula reason =
        steps::reasonFor(stepsOperation(next->operation), matrix, next->column, path.pivot, style);
    return Hint{std::move(next->operation), next->column, std::move(reason)};
}

std::optional<Hint> hintFor(const PracticeRecord& record, steps::Path path,
                            steps::ValueStyle style) {
    // With nothing applied yet there is no last operation, and the pivot rule alone decides.
    return hintFor(record.current(), path, style,
                   record.applied.empty() ? nullptr : &record.applied.back().operation);
}

} // namespace engine::practice
