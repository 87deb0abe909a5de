#pragma once

// The elimination as a student works it by hand, in exact rationals, recorded for the document
// that shows it (steps_document.h) and its three forms (steps_forms.h):
//
//   model as built ──workElimination──> WorkedElimination ──stepsDocumentOf──> StepsDocument
//   (before Solve reduces                (operations per pivot column,          ──writers──> text,
//    it in place)                         snapshots, outcome)                   LaTeX or HTML
//
// The model's doubles are read exactly as the elimination reads them (a typed 0.1 is 1/10). By
// default (Gauss-Jordan, column by column), for each coefficient column from the left, the pivot
// is the first non-zero entry at or below the current row (rows are swapped only when the current
// entry is 0), the pivot row is scaled to 1 and every other row with a non-zero entry in the
// column gets a multiple of it added. No operation that changes nothing is recorded, and the
// right-hand side is never a pivot column. Its final matrix is the reduced row echelon form of A
// beside the reduced right-hand side, which for a system with a solution is exactly what
// eliminate() writes back. The other paths (Path) take other pivots or go through a row echelon
// form first; every path ends with the same verdict, pivot columns and solution set.

#include "engine/equation_model.h"
#include "engine/rational.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine::steps {

class ExactRow; // engine/steps/exact_row.h

// The whole matrix [A | b] at one moment. A snapshot holds its rows by shared pointer, and rows
// that an operation left unchanged are the very rows of the matrix before it.
class MatrixSnapshot {
public:
    MatrixSnapshot() = default;
    explicit MatrixSnapshot(std::vector<std::shared_ptr<const ExactRow>> rows);

    std::size_t rowCount() const { return rows_.size(); }
    std::size_t columnCount() const; // the variables and the right-hand side
    Rational entry(std::size_t row, std::size_t column) const;
    const ExactRow& row(std::size_t i) const { return *rows_[i]; }
    const std::shared_ptr<const ExactRow>& sharedRow(std::size_t i) const { return rows_[i]; }
    const std::vector<std::shared_ptr<const ExactRow>>& sharedRows() const { return rows_; }

private:
    std::vector<std::shared_ptr<const ExactRow>> rows_;
};

// The course's way through the elimination. Every way ends with the same verdict, ranks, pivot
// and free columns and solution set; the operations and the matrices on the way differ.
enum class Method {
    gaussJordan,     // for each pivot column: swap if needed, scale the pivot to 1, clear above
                     // and below
    gaussian,        // the forward phase to a row echelon form, then back substitution
    forwardBackward, // the forward phase, then from the rightmost pivot up: scale it to 1 and
                     // clear above
};

// Which row at or below the current one gives the pivot.
enum class PivotRule {
    firstNonZero, // the first non-zero entry
    largest,      // the largest in absolute value, the first of equals (partial pivoting)
    one,          // the first 1, else the first -1, else the first non-zero entry
};

struct Path {
    Method method = Method::gaussJordan;
    PivotRule pivot = PivotRule::firstNonZero;

    friend bool operator==(const Path&, const Path&) = default;
};

// The part of a path that a pivot group belongs to.
enum class Phase {
    reduce,   // Gauss-Jordan's: the pivot scaled to 1, its column cleared above and below
    forward,  // the pivot left as it is, its column cleared below
    backward, // from the rightmost pivot up: the pivot scaled to 1, its column cleared above
};

enum class OperationKind {
    swap,        // R_target ↔ R_source
    scale,       // R_target → factor·R_target
    addMultiple, // R_target → R_target + factor·R_source
};

// Rows are counted from 0 here; the forms write them from 1.
struct RowOperation {
    OperationKind kind;
    std::uint8_t target;
    std::uint8_t source; // the target itself for a scaling
    // As the reduction found it, two long integers not in lowest terms: reducing all of them
    // would cost about as much as the reduction. 1 for a swap; never 0, never 1 for a scaling.
    UnreducedFraction rawFactor;

    Rational factor() const { return rawFactor.reduced(); }
};

// The operations that one pivot column needed in one phase, in order: at most a swap (never in
// the backward phase), then at most a scaling (never in the forward phase), then the additions,
// each to another row; and the matrix after the last of them. Each row changes at most once after
// the swap.
struct PivotGroup {
    std::uint8_t column;
    std::uint8_t row;
    std::vector<RowOperation> operations; // empty when the phase had nothing to do in the column
    MatrixSnapshot after;
    Phase phase;
};

// One variable after the variables right of it, in back substitution: the pivot row `row` of the
// row echelon form divided by its pivot, x(column+1) = constant + the sum of each term's
// coefficient times its variable, over the later columns whose entry in the row is not 0.
struct BoundTerm {
    std::uint8_t column;
    UnreducedFraction coefficient;
};

struct BackSubstitution {
    std::uint8_t row;
    std::uint8_t column;
    UnreducedFraction constant;
    std::vector<BoundTerm> terms;
};

enum class SolutionKind { one, infinitelyMany, none };

// The first row of the final matrix (of the path taken) that reads 0 = value with a non-zero value,
// and how the typed equations combine to give it: sum over j of combination[j]·E(j+1).
struct Contradiction {
    std::uint8_t row;
    Rational value;
    std::vector<Rational> combination;
};

// An entry of the final matrix whose value a double cannot hold: its nearest double lies beyond
// the double range (by Solve's own rule, roundsBeyondDoubleRange), where Solve stops with
// "Floating point overflow" although the exact answer exists, or it is not 0 but its nearest
// double is (roundsToZeroDouble), which Solve writes as 0.
struct OutOfDoubleRange {
    std::uint8_t row;
    std::uint8_t column; // a variable's column, or the right-hand side's
};

// The determinant of a square A from the elimination's own record (determinant.h): the swaps
// give its sign and the pivots as each column found them, before any scaling, the rest.
struct DeterminantOfA {
    std::size_t swaps = 0;
    // Column by column, as found: entries of the snapshots, not put in lowest terms.
    std::vector<UnreducedFraction> pivots;
    // The first column without a pivot, which makes the determinant 0.
    std::optional<std::uint8_t> columnWithoutPivot;
    Rational value;
};

// An equation that the answer put back into it does not satisfy (substitution_check.h): never,
// while the elimination is right.
struct FailedCheck {
    std::size_t direction; // 0 for the particular solution, k for directions[k - 1] with b = 0
    std::uint8_t equation;
    Rational leftSide;
};

struct WorkedElimination {
    Path path;
    std::uint8_t equations = 0;
    std::uint8_t variables = 0;
    MatrixSnapshot start; // as typed
    // In order: Gauss-Jordan's groups (Phase::reduce); or the forward phase's, then for
    // forwardBackward the backward phase's, from the rightmost pivot column to the left.
    std::vector<PivotGroup> groups;
    // Gaussian elimination with a solution: from the last pivot row up.
    std::vector<BackSubstitution> backSubstitution;
    // The reduced matrix that Solve writes, where the path ends at a row echelon form (gaussian)
    // and the system has a solution; otherwise empty, and the final matrix is the reduced one.
    MatrixSnapshot reducedAside;

    std::vector<std::uint8_t> pivotColumns;
    std::vector<std::uint8_t> freeColumns; // parameter t(k+1) is the variable freeColumns[k]

    // x = particular + sum over k of t(k+1)·directions[k], one value per variable: for one
    // solution its values and no directions; empty for no solution.
    std::vector<Rational> particular;
    std::vector<std::vector<Rational>> directions;
    std::optional<Contradiction> contradiction; // exactly when there is no solution
    // Every entry of the reduced matrix beyond the double range, row by row; never for
    // SolutionKind::none.
    std::vector<OutOfDoubleRange> beyondRange;
    // Every entry of the reduced matrix too small for a double, row by row, when Solve writes it:
    // never for SolutionKind::none or beside an entry beyond the range.
    std::vector<OutOfDoubleRange> tooSmall;
    // Read from the record once it is complete: A's determinant when A is square, and the
    // answer put back into the typed equations.
    std::optional<DeterminantOfA> determinant;
    std::vector<FailedCheck> failedChecks;

    // The ranks and the kind of the solution follow from the pivots and the contradiction.
    std::size_t rankOfA() const { return pivotColumns.size(); }
    // The rank of [A | b]: one more than A's when a row reads 0 = value.
    std::size_t rankOfAugmented() const { return rankOfA() + (contradiction ? 1 : 0); }
    SolutionKind kind() const {
        return contradiction         ? SolutionKind::none
               : freeColumns.empty() ? SolutionKind::one
                                     : SolutionKind::infinitelyMany;
    }

    // The matrix after the last operation: the start when no column had a pivot.
    const MatrixSnapshot& finalMatrix() const {
        return groups.empty() ? start : groups.back().after;
    }
    // Whether the final matrix is a row echelon form rather than the reduced one.
    bool endsAtEchelonForm() const { return path.method == Method::gaussian; }
    // The reduced matrix Solve writes (for a system with a solution).
    const MatrixSnapshot& reducedMatrix() const {
        return endsAtEchelonForm() ? reducedAside : finalMatrix();
    }
    // The matrix that group g starts from.
    const MatrixSnapshot& matrixBefore(std::size_t g) const {
        return g == 0 ? start : groups[g - 1].after;
    }
};

// Works the elimination by the path on the system as Solve's build left it in the model. Throws
// OverflowError for an infinite or NaN entry, which has no exact value, as eliminate() does.
WorkedElimination workElimination(const EquationModel& system, Path path = {});
// The same without the determinant and the check of the answer, for a matrix that is not a
// system to check: the inverse's [A | I].
WorkedElimination workReduction(const EquationModel& system, Path path = {});

// The matrices after each single operation of group g, from the matrix before it; the last is
// the group's own snapshot. Computes nothing: every row is one of the two snapshots'.
std::vector<MatrixSnapshot> replayGroup(const WorkedElimination& worked, std::size_t g);

// How row `row` of the final matrix combines the typed equations: its coefficient for each, from
// the recorded operations.
std::vector<Rational> combinationOf(const WorkedElimination& worked, std::size_t row);

} // namespace engine::steps
