#include "engine/steps/worked_elimination.h"

#include "engine/exact_reading.h"
#include "engine/flint_integer.h"
#include "engine/nearest_double.h"
#include "engine/rational_access.h"
#include "engine/steps/determinant.h"
#include "engine/steps/exact_row.h"
#include "engine/steps/substitution_check.h"

#include <flint/fmpz.h>
#include <limits>
#include <utility>

// The rows are reduced fraction-free, as FLINT's own reduction works, so that no entry needs a
// greatest common divisor while the matrix is reduced:
//
// - Each typed equation E is scaled to integers by its common denominator c (exact_reading.h: a
//   power of ten for its decimals, times the least common multiple of its typed fractions'
//   denominators). With d the last pivot's integer (1 before the first), every row of the
//   matrix is W / (d·c) with integers W that are exactly those of a fraction-free (Bareiss)
//   Gauss-Jordan reduction of the scaled equations, so the update W' = (p·W − W[k]·Wp) / d
//   divides exactly. A pivot row's c becomes 1: scaling it to 1 absorbs it.
// - A row's integers are stored with the denominator d·c of the pivot column that last changed
//   it. A row that a column left alone keeps its stored integers, so the snapshots share it; when
//   it is next needed, its integers for the current d are computed from them (again exactly).
// - Nothing is put in lowest terms while reducing, not even the factors the operations record.
//
// The other paths work over the same rows:
//
// - The forward phase is the same reduction restricted to the rows below the pivot, with the
//   pivot row left unscaled: a row below gets R − (a/p)·P, which is the same row as
//   R − a·(P/p), so its integers are those of the reduction above, and p·c of the pivot row
//   cancels out of the factor's effect.
// - The backward phase starts from the row echelon form. With D the forward phase's last pivot
//   integer (the determinant of the pivot rows and columns of the scaled equations, up to its
//   sign), every row of the reduced matrix is an integer row N over D (Cramer's rule), and a row
//   i above the pivots already cleared is its echelon row X/s less the reduced rows l it was
//   cleared with: (D·X − sum of X[k_l]·N_l) / (s·D), integers without any division. A pivot row
//   scaled to 1 gives its N by one exact division by its pivot's integer.
// - Gaussian elimination works the backward phase aside, for the reduced matrix that Solve
//   writes, and solves each echelon row for its pivot's variable by dividing it by the pivot.

namespace engine::steps {

MatrixSnapshot::MatrixSnapshot(std::vector<std::shared_ptr<const ExactRow>> rows)
    : rows_(std::move(rows)) {}

std::size_t MatrixSnapshot::columnCount() const {
    return rows_.empty() ? 0 : rows_.front()->width();
}

Rational MatrixSnapshot::entry(std::size_t row, std::size_t column) const {
    return canonicalRational(rows_[row]->numerator(column), rows_[row]->denominator());
}

namespace {

using RowPointer = std::shared_ptr<const ExactRow>;

constexpr std::size_t unknownLevel = std::numeric_limits<std::size_t>::max();

// What the reduction knows of the row at one position: its equation's common denominator c (1
// once it has been a pivot row), and the level whose d times c is its stored denominator, when
// one is.
struct Position {
    RowPointer row;
    FlintInteger scale;
    std::size_t level = 0;
};

class Elimination {
public:
    Elimination(const EquationModel& system, Path path);
    WorkedElimination finish() &&;

private:
    void readStart(const EquationModel& system);
    bool workColumn(std::size_t k);
    std::size_t findPivot(std::size_t k);
    std::size_t largestFrom(std::size_t first, std::size_t k);
    std::size_t oneFrom(std::size_t first, std::size_t k) const;
    const fmpz* current(const Position& position, ExactRow& scratch);
    RowPointer overPivot(const fmpz* w, std::size_t k) const;
    RowPointer scalePivotRow(PivotGroup& group, std::size_t k);
    void eliminateRow(PivotGroup& group, std::size_t i, const ExactRow& pivotRow, std::size_t k);
    UnreducedFraction forwardFactor(const ExactRow& row, std::size_t k) const;
    void backwardPhase(std::vector<PivotGroup>& groups);
    RowPointer reducedPivotRow(PivotGroup& group);
    void clearAbove(PivotGroup& group, std::size_t i, const ExactRow& reduced, bool overD);
    MatrixSnapshot snapshot() const;
    const fmpz* d() const { return levels_.back().get(); }
    std::size_t level() const { return levels_.size() - 1; }

    WorkedElimination worked_;
    Phase phase_; // of the columns from the left: reduce, or forward
    std::size_t width_;
    std::vector<Position> positions_;
    std::vector<FlintInteger> levels_; // d of each level, 1 first
    PowersOfTen tens_;
    ExactRow scratch_;
    std::size_t nextRow_ = 0;
};

Elimination::Elimination(const EquationModel& system, Path path)
    : phase_(path.method == Method::gaussJordan ? Phase::reduce : Phase::forward),
      width_(std::size_t{system.numCols} + 1), scratch_(width_) {
    worked_.path = path;
    worked_.equations = system.numRows;
    worked_.variables = system.numCols;
    levels_.emplace_back();
    fmpz_one(levels_.back().get());
    readStart(system);
    for (std::size_t k = 0; k < system.numCols; ++k) {
        if (workColumn(k)) {
            worked_.pivotColumns.push_back(static_cast<std::uint8_t>(k));
        } else {
            worked_.freeColumns.push_back(static_cast<std::uint8_t>(k));
        }
    }
}

void Elimination::readStart(const EquationModel& system) {
    for (std::size_t i = 0; i < system.numRows; ++i) {
        auto row = std::make_shared<ExactRow>(width_);
        EquationScale scale = readEquation(system, i, row->numerators(), tens_);
        Position position;
        if (scale.power >= 0) {
            for (std::size_t j = 0; j < width_; ++j) {
                fmpz_mul(row->numerator(j), row->numerator(j),
                         tens_(static_cast<ulong>(scale.power)));
            }
        } else {
            fmpz_mul(scale.denominator.get(), scale.denominator.get(),
                     tens_(static_cast<ulong>(-scale.power)));
        }
        fmpz_set(row->denominator(), scale.denominator.get());
        position.scale = std::move(scale.denominator);
        position.row = std::move(row);
        positions_.push_back(std::move(position));
    }
    worked_.start = snapshot();
}

MatrixSnapshot Elimination::snapshot() const {
    std::vector<RowPointer> rows;
    rows.reserve(positions_.size());
    for (const Position& position : positions_) {
        rows.push_back(position.row);
    }
    return MatrixSnapshot(std::move(rows));
}

// The integers W of the row at `position` for the current d: the stored ones when its
// denominator is d·c already, otherwise the same values rescaled into `scratch`.
const fmpz* Elimination::current(const Position& position, ExactRow& scratch) {
    const ExactRow& row = *position.row;
    if (position.level == level()) {
        return row.numerators();
    }
    FlintInteger target;
    fmpz_mul(target.get(), d(), position.scale.get());
    if (fmpz_equal(target.get(), row.denominator()) != 0) {
        return row.numerators();
    }
    for (std::size_t j = 0; j < width_; ++j) {
        fmpz_mul(scratch.numerator(j), row.numerator(j), target.get());
        fmpz_divexact(scratch.numerator(j), scratch.numerator(j), row.denominator());
    }
    return scratch.numerators();
}

bool Elimination::workColumn(std::size_t k) {
    const std::size_t m = positions_.size();
    const std::size_t found = findPivot(k);
    if (found == m) {
        return false;
    }
    const auto r = static_cast<std::uint8_t>(nextRow_);
    PivotGroup group{static_cast<std::uint8_t>(k), r, {}, {}, phase_};
    if (found != nextRow_) {
        std::swap(positions_[found], positions_[nextRow_]);
        group.operations.push_back(
            {OperationKind::swap, r, static_cast<std::uint8_t>(found), UnreducedFraction(1, 1)});
    }
    const bool reduce = phase_ == Phase::reduce;
    // The forward phase leaves the pivot row as it is; its integers over p clear the rows below.
    const RowPointer pivotRow =
        reduce ? scalePivotRow(group, k) : overPivot(current(positions_[nextRow_], scratch_), k);
    for (std::size_t i = reduce ? 0 : nextRow_ + 1; i < m; ++i) {
        if (i != nextRow_ && !fmpz_is_zero(positions_[i].row->numerator(k))) {
            eliminateRow(group, i, *pivotRow, k);
        }
    }
    levels_.emplace_back(pivotRow->numerator(k));
    group.after = snapshot();
    worked_.groups.push_back(std::move(group));
    ++nextRow_;
    return true;
}

// The row at or below the current one whose entry in column k the path's rule takes for the
// pivot, or the row count when every one is 0. Rows have different denominators, so entries are
// compared as the fractions they are.
std::size_t Elimination::findPivot(std::size_t k) {
    const std::size_t m = positions_.size();
    std::size_t found = nextRow_;
    while (found < m && fmpz_is_zero(positions_[found].row->numerator(k))) {
        ++found;
    }
    if (found == m || worked_.path.pivot == PivotRule::firstNonZero) {
        return found;
    }
    return worked_.path.pivot == PivotRule::largest ? largestFrom(found, k) : oneFrom(found, k);
}

// The first of the largest entries in absolute value, from the non-zero one at `first` down.
std::size_t Elimination::largestFrom(std::size_t first, std::size_t k) {
    std::size_t best = first;
    FlintInteger left;
    FlintInteger right;
    for (std::size_t i = first + 1; i < positions_.size(); ++i) {
        const ExactRow& row = *positions_[i].row;
        const ExactRow& largest = *positions_[best].row;
        fmpz_mul(left.get(), row.numerator(k), largest.denominator());
        fmpz_mul(right.get(), largest.numerator(k), row.denominator());
        if (fmpz_cmpabs(left.get(), right.get()) > 0) {
            best = i;
        }
    }
    return best;
}

// The first entry that is 1, else the first that is −1, else the non-zero one at `first`.
std::size_t Elimination::oneFrom(std::size_t first, std::size_t k) const {
    for (const int sign : {1, -1}) {
        for (std::size_t i = first; i < positions_.size(); ++i) {
            const ExactRow& row = *positions_[i].row;
            if (fmpz_cmpabs(row.numerator(k), row.denominator()) == 0 &&
                fmpz_sgn(row.numerator(k)) * fmpz_sgn(row.denominator()) == sign) {
                return i;
            }
        }
    }
    return first;
}

// The integers w over w[k]: the row they stand for divided by its entry in column k.
RowPointer Elimination::overPivot(const fmpz* w, std::size_t k) const {
    auto row = std::make_shared<ExactRow>(width_);
    for (std::size_t j = 0; j < width_; ++j) {
        fmpz_set(row->numerator(j), w + j);
    }
    fmpz_set(row->denominator(), w + k);
    return row;
}

// Scales the pivot row to 1 in column k, unless it is 1 already, and returns it with its
// integers for the current d over the denominator p, the pivot's integer (the next level's d).
RowPointer Elimination::scalePivotRow(PivotGroup& group, std::size_t k) {
    Position& position = positions_[nextRow_];
    const ExactRow& stored = *position.row;
    const fmpz* w = current(position, scratch_);
    RowPointer scaled = overPivot(w, k);
    const bool alreadyOne = fmpz_equal(stored.numerator(k), stored.denominator()) != 0;
    if (!alreadyOne) {
        group.operations.push_back({OperationKind::scale, group.row, group.row,
                                    unreducedFraction(stored.denominator(), stored.numerator(k))});
        position.row = scaled;
        position.level = level() + 1;
    } else {
        // The same value: the stored row stays, so the snapshots share it.
        position.level = fmpz_equal(stored.denominator(), w + k) != 0 ? level() + 1 : unknownLevel;
    }
    fmpz_one(position.scale.get());
    return scaled;
}

// Row i → row i − W[k]/(d·c) · pivot row scaled to 1, fraction-free: (p·W − W[k]·Wp) / d.
void Elimination::eliminateRow(PivotGroup& group, std::size_t i, const ExactRow& pivotRow,
                               std::size_t k) {
    Position& position = positions_[i];
    UnreducedFraction factor;
    if (group.phase == Phase::reduce) {
        FlintInteger factorNumerator;
        fmpz_neg(factorNumerator.get(), position.row->numerator(k));
        factor = unreducedFraction(factorNumerator.get(), position.row->denominator());
    } else {
        factor = forwardFactor(*position.row, k);
    }
    const fmpz* w = current(position, scratch_);
    const fmpz* p = pivotRow.numerator(k);
    auto next = std::make_shared<ExactRow>(width_);
    for (std::size_t j = 0; j < width_; ++j) {
        fmpz* out = next->numerator(j);
        if (j == k || (fmpz_is_zero(w + j) && fmpz_is_zero(pivotRow.numerator(j)))) {
            continue;
        }
        if (fmpz_is_zero(pivotRow.numerator(j)) && fmpz_equal(w + j, d()) != 0) {
            fmpz_set(out, p); // a former pivot row's 1, d/d before and p/p after
            continue;
        }
        fmpz_fmms(out, p, w + j, w + k, pivotRow.numerator(j));
        if (!fmpz_is_one(d())) {
            fmpz_divexact(out, out, d());
        }
    }
    fmpz_mul(next->denominator(), p, position.scale.get());
    position.row = std::move(next);
    position.level = level() + 1;
    group.operations.push_back(
        {OperationKind::addMultiple, static_cast<std::uint8_t>(i), group.row, std::move(factor)});
}

// −a/p for the forward phase: a the row's entry in column k, p the unscaled pivot's.
UnreducedFraction Elimination::forwardFactor(const ExactRow& row, std::size_t k) const {
    const ExactRow& pivot = *positions_[nextRow_].row;
    FlintInteger numerator;
    FlintInteger denominator;
    fmpz_mul(numerator.get(), row.numerator(k), pivot.denominator());
    fmpz_neg(numerator.get(), numerator.get());
    fmpz_mul(denominator.get(), row.denominator(), pivot.numerator(k));
    return unreducedFraction(numerator.get(), denominator.get());
}

// From the rightmost pivot up, over the row echelon form that the forward phase left, with d
// still its last pivot integer D. A row cleared once is over s·D (`overD`), s the denominator it
// had in the echelon form.
void Elimination::backwardPhase(std::vector<PivotGroup>& groups) {
    std::vector<bool> overD(nextRow_, false);
    for (std::size_t j = nextRow_; j-- > 0;) {
        const std::uint8_t k = worked_.pivotColumns[j];
        PivotGroup group{k, static_cast<std::uint8_t>(j), {}, {}, Phase::backward};
        const RowPointer reduced = reducedPivotRow(group);
        for (std::size_t i = 0; i < j; ++i) {
            if (!fmpz_is_zero(positions_[i].row->numerator(k))) {
                clearAbove(group, i, *reduced, overD[i]);
                overD[i] = true;
            }
        }
        group.after = snapshot();
        groups.push_back(std::move(group));
    }
}

// The group's pivot row scaled to 1, as the integers N over D that the reduced matrix holds (an
// exact division: D times a reduced row is integers); the scaling is recorded, and the row
// replaced, unless the pivot is 1 already.
RowPointer Elimination::reducedPivotRow(PivotGroup& group) {
    Position& position = positions_[group.row];
    const ExactRow& stored = *position.row;
    const fmpz* pivot = stored.numerator(group.column);
    auto reduced = std::make_shared<ExactRow>(width_);
    for (std::size_t j = 0; j < width_; ++j) {
        if (!fmpz_is_zero(stored.numerator(j))) {
            fmpz_mul(reduced->numerator(j), stored.numerator(j), d());
            fmpz_divexact(reduced->numerator(j), reduced->numerator(j), pivot);
        }
    }
    fmpz_set(reduced->denominator(), d());
    if (fmpz_equal(pivot, stored.denominator()) == 0) {
        group.operations.push_back({OperationKind::scale, group.row, group.row,
                                    unreducedFraction(stored.denominator(), pivot)});
        position.row = reduced;
    }
    return reduced;
}

// Row i → row i − a·(the reduced pivot row N/D), a the row's entry in the pivot column: from its
// echelon row X/s, (D·X − a·s·N) / (s·D); from a row already over s·D, its integers less
// (a·s)·N, where a·s·D is its integer in the column.
void Elimination::clearAbove(PivotGroup& group, std::size_t i, const ExactRow& reduced,
                             bool overD) {
    Position& position = positions_[i];
    const ExactRow& row = *position.row;
    const std::size_t k = group.column;
    FlintInteger negated;
    fmpz_neg(negated.get(), row.numerator(k));
    UnreducedFraction factor = unreducedFraction(negated.get(), row.denominator());
    FlintInteger multiple; // a·s
    if (overD) {
        fmpz_divexact(multiple.get(), row.numerator(k), d());
    } else {
        fmpz_set(multiple.get(), row.numerator(k));
    }
    auto next = std::make_shared<ExactRow>(width_);
    for (std::size_t j = 0; j < width_; ++j) {
        fmpz* out = next->numerator(j);
        if (overD) {
            fmpz_set(out, row.numerator(j));
        } else {
            fmpz_mul(out, row.numerator(j), d());
        }
        if (!fmpz_is_zero(reduced.numerator(j))) {
            fmpz_submul(out, multiple.get(), reduced.numerator(j));
        }
    }
    if (overD) {
        fmpz_set(next->denominator(), row.denominator());
    } else {
        fmpz_mul(next->denominator(), row.denominator(), d());
    }
    position.row = std::move(next);
    group.operations.push_back(
        {OperationKind::addMultiple, static_cast<std::uint8_t>(i), group.row, std::move(factor)});
}

// The entries of the matrix for which `rounds` holds, row by row.
std::vector<OutOfDoubleRange> entriesWhere(const MatrixSnapshot& matrix,
                                           bool (*rounds)(const fmpz*, const fmpz*)) {
    std::vector<OutOfDoubleRange> entries;
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        for (std::size_t j = 0; j < matrix.columnCount(); ++j) {
            if (rounds(matrix.row(i).numerator(j), matrix.row(i).denominator())) {
                entries.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)});
            }
        }
    }
    return entries;
}

// x = particular + sum of t(k+1)·directions[k]: a free variable is its own parameter, a bound
// one is its pivot row's right-hand side minus that row's entries in the free columns.
void readGeneralSolution(WorkedElimination& worked) {
    const MatrixSnapshot& reduced = worked.reducedMatrix();
    const std::size_t n = worked.variables;
    worked.particular.assign(n, Rational());
    worked.directions.assign(worked.freeColumns.size(), std::vector<Rational>(n));
    for (std::size_t t = 0; t < worked.freeColumns.size(); ++t) {
        worked.directions[t][worked.freeColumns[t]] = Rational(1);
    }
    for (std::size_t i = 0; i < worked.pivotColumns.size(); ++i) {
        const std::size_t bound = worked.pivotColumns[i];
        worked.particular[bound] = reduced.entry(i, n);
        for (std::size_t t = 0; t < worked.freeColumns.size(); ++t) {
            worked.directions[t][bound] = -reduced.entry(i, worked.freeColumns[t]);
        }
    }
}

// The first row below the pivots of the final matrix that reads 0 = value, if one does.
bool readContradiction(WorkedElimination& worked) {
    const MatrixSnapshot& final = worked.finalMatrix();
    for (std::size_t i = worked.rankOfA(); i < final.rowCount(); ++i) {
        if (!fmpz_is_zero(final.row(i).numerator(worked.variables))) {
            worked.contradiction =
                Contradiction{static_cast<std::uint8_t>(i), final.entry(i, worked.variables),
                              combinationOf(worked, i)};
            return true;
        }
    }
    return false;
}

void readSolution(WorkedElimination& worked) {
    readGeneralSolution(worked);
    worked.beyondRange = entriesWhere(worked.reducedMatrix(), roundsBeyondDoubleRange);
    if (worked.beyondRange.empty()) {
        worked.tooSmall = entriesWhere(worked.reducedMatrix(), roundsToZeroDouble);
    }
}

// Each pivot row of the row echelon form, from the last up, divided by its pivot: its entries
// share one denominator, so each quotient is one of the row's integers over the pivot's.
void readBackSubstitution(WorkedElimination& worked) {
    const MatrixSnapshot& echelon = worked.finalMatrix();
    const std::size_t n = worked.variables;
    FlintInteger negated;
    for (std::size_t i = worked.rankOfA(); i-- > 0;) {
        const ExactRow& row = echelon.row(i);
        const std::uint8_t k = worked.pivotColumns[i];
        BackSubstitution step{static_cast<std::uint8_t>(i),
                              k,
                              unreducedFraction(row.numerator(n), row.numerator(k)),
                              {}};
        for (std::size_t q = k + 1U; q < n; ++q) {
            if (!fmpz_is_zero(row.numerator(q))) {
                fmpz_neg(negated.get(), row.numerator(q));
                step.terms.push_back({static_cast<std::uint8_t>(q),
                                      unreducedFraction(negated.get(), row.numerator(k))});
            }
        }
        worked.backSubstitution.push_back(std::move(step));
    }
}

// The forward-phase paths finish their reduction here: forwardBackward in its backward phase,
// gaussian aside, for the reduced matrix that Solve writes.
WorkedElimination Elimination::finish() && {
    if (worked_.path.method == Method::forwardBackward) {
        backwardPhase(worked_.groups);
    }
    if (readContradiction(worked_)) {
        return std::move(worked_);
    }
    if (worked_.endsAtEchelonForm()) {
        readBackSubstitution(worked_);
        std::vector<PivotGroup> aside;
        backwardPhase(aside);
        worked_.reducedAside = snapshot();
    }
    readSolution(worked_);
    return std::move(worked_);
}

} // namespace

WorkedElimination workElimination(const EquationModel& system, Path path) {
    WorkedElimination worked = workReduction(system, path);
    worked.determinant = determinantOf(worked);
    worked.failedChecks = failedChecksOf(worked);
    return worked;
}

WorkedElimination workReduction(const EquationModel& system, Path path) {
    return Elimination(system, path).finish();
}

std::vector<MatrixSnapshot> replayGroup(const WorkedElimination& worked, std::size_t g) {
    std::vector<RowPointer> rows = worked.matrixBefore(g).sharedRows();
    const PivotGroup& group = worked.groups[g];
    std::vector<MatrixSnapshot> matrices;
    for (const RowOperation& operation : group.operations) {
        if (operation.kind == OperationKind::swap) {
            std::swap(rows[operation.target], rows[operation.source]);
        } else {
            // Each row changes at most once after the swap, into the group's final row.
            rows[operation.target] = group.after.sharedRow(operation.target);
        }
        matrices.emplace_back(rows);
    }
    return matrices;
}

// Row `row` of the final matrix is e(row)·O(N)···O(1)·E for the operations O in the order they
// were made: applying them to e(row) from the last to the first gives its coefficients.
std::vector<Rational> combinationOf(const WorkedElimination& worked, std::size_t row) {
    std::vector<Rational> v(worked.equations);
    v[row] = Rational(1);
    for (std::size_t g = worked.groups.size(); g-- > 0;) {
        const std::vector<RowOperation>& operations = worked.groups[g].operations;
        for (std::size_t o = operations.size(); o-- > 0;) {
            const RowOperation& op = operations[o];
            if (op.kind == OperationKind::swap) {
                std::swap(v[op.target], v[op.source]);
            } else if (op.kind == OperationKind::scale) {
                v[op.target] = v[op.target] * op.factor();
            } else if (!v[op.target].isZero()) {
                v[op.source] = v[op.source] + op.factor() * v[op.target];
            }
        }
    }
    return v;
}

} // namespace engine::steps
