/*
 * Keeps a practice session's matrices as exact rows and applies row operations to them.
 * startPractice reads each equation into an ExactRow of integer numerators over one denominator.
 * applied checks an operation against the matrix and builds a new snapshot that shares every
 * untouched row with the old one. It then replaces the target with a combination, or exchanges two
 * row pointers for a swap. apply computes from record.current() and appends the operation with its
 * resulting matrix. Every row built here is brought to lowest terms with a positive denominator.
 */
#include "engine/practice/practice_record.h"

#include "engine/exact_reading.h"
#include "engine/flint_integer.h"
#include "engine/rational_access.h"
#include "engine/steps/exact_row.h"

#include <flint/fmpz.h>
#include <flint/fmpz_vec.h>
#include <memory>
#include <stdexcept>
#include <utility>

namespace engine::practice {
namespace {

using steps::ExactRow;
using steps::MatrixSnapshot;
using RowPointer = std::shared_ptr<const ExactRow>;

slong widthOf(const ExactRow& row) {
    return static_cast<slong>(row.width());
}

// Divides the integers and the denominator by their greatest common divisor, so that equal rows
// are stored alike; an all-zero row becomes 0/1.
void toLowestTerms(ExactRow& row) {
    FlintInteger divisor;
    // The content is the gcd of the numerators. For numerators (4, −6) over −2, it is 2; gcd(2,
    // −2) = 2, negated to −2, so the row becomes (−2, 3)/1.
    _fmpz_vec_content(divisor.get(), row.numerators(), widthOf(row));
    fmpz_gcd(divisor.get(), divisor.get(), row.denominator());
    // Negating the divisor when the denominator is negative leaves the denominator positive after
    // the division.
    if (fmpz_sgn(row.denominator()) < 0) {
        fmpz_neg(divisor.get(), divisor.get());
    }
    if (!fmpz_is_one(divisor.get())) {
        _fmpz_vec_scalar_divexact_fmpz(row.numerators(), row.numerators(), widthOf(row),
                                       divisor.get());
        fmpz_divexact(row.denominator(), row.denominator(), divisor.get());
    }
}

RowPointer startRow(const EquationModel& system, std::size_t i, PowersOfTen& tens) {
    // One column per variable plus one for the right-hand side.
    const std::size_t width = std::size_t{system.numCols} + 1;
    if (system.matrix[i].size() != width) {
        throw std::invalid_argument("an equation of another width than the system's");
    }
    auto row = std::make_shared<ExactRow>(width);
    // The same tens is passed for every row. A non-negative power multiplies the numerators by
    // 10^power; a negative one multiplies the denominator, so a power of −2 over 1 gives a
    // denominator of 100.
    const EquationScale scale = readEquation(system, i, row->numerators(), tens);
    fmpz_set(row->denominator(), scale.denominator.get());
    if (scale.power >= 0) {
        _fmpz_vec_scalar_mul_fmpz(row->numerators(), row->numerators(), widthOf(*row),
                                  tens(static_cast<ulong>(scale.power)));
    } else {
        fmpz_mul(row->denominator(), row->denominator(), tens(static_cast<ulong>(-scale.power)));
    }
    toLowestTerms(*row);
    return row;
}

// a·T + f·S over one denominator: with a = p/q, f = r/s, T = W/d and S = V/e, it is
// (p·s·e·W + r·q·d·V) / (q·s·d·e). A scaling is the case f = 0 with S = T.
RowPointer combination(const ExactRow& target, const Rational& a, const ExactRow& source,
                       const Rational& f) {
    FlintInteger ofTarget;
    FlintInteger ofSource;
    // ofTarget is p·s·e and ofSource is r·q·d. For a = 2, f = −3, T = (1, 2)/1 and S = (1, 1)/2:
    // ofTarget = 4 and ofSource = −3. The numerators are then (1, 5) over 2, which is 2T − 3S.
    fmpz_mul(ofTarget.get(), RationalAccess::numerator(a), RationalAccess::denominator(f));
    fmpz_mul(ofTarget.get(), ofTarget.get(), source.denominator());
    fmpz_mul(ofSource.get(), RationalAccess::numerator(f), RationalAccess::denominator(a));
    fmpz_mul(ofSource.get(), ofSource.get(), target.denominator());
    auto row = std::make_shared<ExactRow>(target.width());
    _fmpz_vec_scalar_mul_fmpz(row->numerators(), target.numerators(), widthOf(target),
                              ofTarget.get());
    _fmpz_vec_scalar_addmul_fmpz(row->numerators(), source.numerators(), widthOf(source),
                                 ofSource.get());
    // The common denominator is q·s·d·e, taken before any reduction.
    fmpz_mul(row->denominator(), RationalAccess::denominator(a), RationalAccess::denominator(f));
    fmpz_mul(row->denominator(), row->denominator(), target.denominator());
    fmpz_mul(row->denominator(), row->denominator(), source.denominator());
    toLowestTerms(*row);
    return row;
}

void checkFits(const MatrixSnapshot& matrix, const RowOperation& operation) {
    const std::size_t rows = matrix.rowCount();
    // The source is checked too, even for a scaling, where it equals the target.
    if (operation.target >= rows || operation.source >= rows) {
        throw std::invalid_argument("a row operation on a row the matrix does not have");
    }
    const bool scaling = operation.kind == OperationKind::scale;
    // A scaling must name the same row twice, and a swap or replacement two different rows. Only a
    // swap may carry a zero target factor.
    if ((operation.source == operation.target) != scaling ||
        (operation.kind != OperationKind::swap && operation.targetFactor.isZero())) {
        throw std::invalid_argument("a row operation that breaks the rules of its kind");
    }
}

} // namespace

PracticeRecord startPractice(const EquationModel& system) {
    PracticeRecord record;
    record.equations = system.numRows;
    record.variables = system.numCols;
    PowersOfTen tens;
    std::vector<RowPointer> rows;
    rows.reserve(system.numRows);
    for (std::size_t i = 0; i < system.numRows; ++i) {
        rows.push_back(startRow(system, i, tens));
    }
    record.start = MatrixSnapshot(std::move(rows));
    return record;
}

MatrixSnapshot applied(const MatrixSnapshot& matrix, const RowOperation& operation) {
    checkFits(matrix, operation);
    // Only pointers are copied, so the old snapshot and every untouched row stay shared.
    std::vector<RowPointer> rows = matrix.sharedRows();
    if (operation.kind == OperationKind::swap) {
        std::swap(rows[operation.target], rows[operation.source]);
    } else {
        // Both rows are read from the old matrix, so the result never depends on the row being
        // replaced.
        rows[operation.target] = combination(matrix.row(operation.target), operation.targetFactor,
                                             matrix.row(operation.source), operation.factor);
    }
    return MatrixSnapshot(std::move(rows));
}

void apply(PracticeRecord& record, const RowOperation& operation) {
    // If applied throws, nothing has been pushed and the record is left as it was.
    MatrixSnapshot after = applied(record.current(), operation);
    record.applied.push_back({operation, std::move(after)});
}

} // namespace engine::practice
