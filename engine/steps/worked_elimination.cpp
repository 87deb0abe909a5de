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
    explicit Elimination(const EquationModel& system);
    WorkedElimination finish() &&;

private:
    void readStart(const EquationModel& system);
    bool workColumn(std::size_t k);
    const fmpz* current(const Position& position, ExactRow& scratch);
    RowPointer scalePivotRow(PivotGroup& group, std::size_t k);
    void eliminateRow(PivotGroup& group, std::size_t i, const ExactRow& pivotRow, std::size_t k);
    MatrixSnapshot snapshot() const;
    const fmpz* d() const { return levels_.back().get(); }
    std::size_t level() const { return levels_.size() - 1; }

    WorkedElimination worked_;
    std::size_t width_;
    std::vector<Position> positions_;
    std::vector<FlintInteger> levels_; // d of each level, 1 first
    PowersOfTen tens_;
    ExactRow scratch_;
    std::size_t nextRow_ = 0;
};

Elimination::Elimination(const EquationModel& system)
    : width_(std::size_t{system.numCols} + 1), scratch_(width_) {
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
    std::size_t found = nextRow_;
    while (found < m && fmpz_is_zero(positions_[found].row->numerator(k))) {
        ++found;
    }
    if (found == m) {
        return false;
    }
    const auto r = static_cast<std::uint8_t>(nextRow_);
    PivotGroup group{static_cast<std::uint8_t>(k), r, {}, {}};
    if (found != nextRow_) {
        std::swap(positions_[found], positions_[nextRow_]);
        group.operations.push_back(
            {OperationKind::swap, r, static_cast<std::uint8_t>(found), UnreducedFraction(1, 1)});
    }
    const RowPointer pivotRow = scalePivotRow(group, k);
    for (std::size_t i = 0; i < m; ++i) {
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

// Scales the pivot row to 1 in column k, unless it is 1 already, and returns it with its
// integers for the current d over the denominator p, the pivot's integer (the next level's d).
RowPointer Elimination::scalePivotRow(PivotGroup& group, std::size_t k) {
    Position& position = positions_[nextRow_];
    const ExactRow& stored = *position.row;
    const fmpz* w = current(position, scratch_);
    auto scaled = std::make_shared<ExactRow>(width_);
    for (std::size_t j = 0; j < width_; ++j) {
        fmpz_set(scaled->numerator(j), w + j);
    }
    fmpz_set(scaled->denominator(), w + k);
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

// Row i → row i − W[k]/(d·c) · pivot row, fraction-free: (p·W − W[k]·Wp) / d.
void Elimination::eliminateRow(PivotGroup& group, std::size_t i, const ExactRow& pivotRow,
                               std::size_t k) {
    Position& position = positions_[i];
    FlintInteger factorNumerator;
    fmpz_neg(factorNumerator.get(), position.row->numerator(k));
    UnreducedFraction factor =
        unreducedFraction(factorNumerator.get(), position.row->denominator());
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
    const MatrixSnapshot& reduced = worked.finalMatrix();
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

void readOutcome(WorkedElimination& worked) {
    const MatrixSnapshot& reduced = worked.finalMatrix();
    for (std::size_t i = worked.rankOfA(); i < reduced.rowCount(); ++i) {
        if (!fmpz_is_zero(reduced.row(i).numerator(worked.variables))) {
            worked.contradiction =
                Contradiction{static_cast<std::uint8_t>(i), reduced.entry(i, worked.variables),
                              combinationOf(worked, i)};
            return;
        }
    }
    readGeneralSolution(worked);
    worked.beyondRange = entriesWhere(reduced, roundsBeyondDoubleRange);
    if (worked.beyondRange.empty()) {
        worked.tooSmall = entriesWhere(reduced, roundsToZeroDouble);
    }
}

WorkedElimination Elimination::finish() && {
    readOutcome(worked_);
    return std::move(worked_);
}

} // namespace

WorkedElimination workElimination(const EquationModel& system, Path /*path*/) {
    WorkedElimination worked = Elimination(system).finish();
    worked.determinant = determinantOf(worked);
    worked.failedChecks = failedChecksOf(worked);
    return worked;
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
