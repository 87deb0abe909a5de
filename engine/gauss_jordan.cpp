#include "engine/gauss_jordan.h"

#include "engine/elimination_steps.h"
#include "engine/errors.h"
#include "engine/iterative_refinement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

// Which columns get a pivot is decided by this rule, so that neither rounding noise nor the
// units the user wrote an equation or a variable in change the verdict:
//
// 1. Every equation is scaled by a power of two (exact, so the reduced matrix is the same)
//    until its largest coefficient magnitude lies in [0.5, 1); an equation without a non-zero
//    coefficient is scaled by its right-hand side instead. Multiplying an equation by 1e200
//    therefore changes nothing.
// 2. Column k, the right-hand side included, gets the tolerance
//    tol_k = c * max(m, n) * eps * (largest magnitude in column k after step 1),
//    with eps = 2^-52 and c = 100. Elimination of rank-deficient systems of decimal inputs
//    leaves noise of about 10 * max(m, n) * eps; Hilbert 10x10 (condition 1.6e13) stays regular
//    up to c = 1e4. Being per column, the verdict does not depend on one variable's units.
// 3. A column whose remaining candidates all lie at or below its tolerance gets no pivot: its
//    variable is free (pivotRow -1) and those entries are set to exactly 0.
// 4. An equation left without a pivot is inconsistent when its right-hand side exceeds the
//    right-hand side's tolerance, which sets noSolution; a consistent one is stored as zeros.
//    So x + y = 0, x + y = 1e-20 has no solution, and a huge right-hand side cannot wipe out
//    real coefficient pivots.

namespace engine {
namespace {

constexpr double epsilon = 0x1p-52;
constexpr double toleranceFactor = 100.0;

void requireFinite(double value) {
    if (!std::isfinite(value)) {
        throw OverflowError();
    }
}

void scaleEquations(poleR2& a, std::size_t m, std::size_t n) {
    for (std::size_t i = 0; i < m; ++i) {
        poleR& row = a[i];
        double largest = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            largest = std::max(largest, std::fabs(row[j]));
        }
        if (largest == 0.0) {
            largest = std::fabs(row[n]);
        }
        if (largest == 0.0) {
            continue;
        }
        int exponent = 0;
        std::frexp(largest, &exponent); // largest = f * 2^exponent with f in [0.5, 1)
        for (double& v : row) {
            v = std::ldexp(v, -exponent);
            // A right-hand side far larger than its coefficients can overflow here; every
            // solution of that equation alone would be as large.
            requireFinite(v);
        }
    }
}

std::vector<double> columnTolerances(const poleR2& a, std::size_t m, std::size_t n) {
    const double factor = toleranceFactor * static_cast<double>(std::max(m, n)) * epsilon;
    std::vector<double> tolerance(n + 1, 0.0);
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t k = 0; k <= n; ++k) {
            tolerance[k] = std::max(tolerance[k], std::fabs(a[i][k]));
        }
    }
    for (double& t : tolerance) {
        t *= factor;
    }
    return tolerance;
}

// The remaining row with the largest magnitude in column k, or `first` with magnitude 0 when
// there is none. Every candidate is checked: an overflow earlier in the reduction shows up here
// before it can take part in a decision.
std::pair<std::size_t, double> largestCandidate(const poleR2& a, std::size_t first, std::size_t m,
                                                std::size_t k) {
    std::size_t best = first;
    double bestMagnitude = 0.0;
    for (std::size_t i = first; i < m; ++i) {
        const double magnitude = std::fabs(a[i][k]);
        if (!(magnitude <= std::numeric_limits<double>::max())) {
            throw OverflowError();
        }
        if (magnitude > bestMagnitude) {
            best = i;
            bestMagnitude = magnitude;
        }
    }
    return {best, bestMagnitude};
}

// Divides row s by its pivot in column k and clears column k in every other row. Row s is zero
// in every column before k (earlier pivot columns were cleared in it, free ones zeroed), so only
// the columns after k change.
void reduceColumn(poleR2& a, std::size_t s, std::size_t m, std::size_t n, std::size_t k,
                  EliminationSteps* steps) {
    double* pivotRow = a[s].data();
    const double pivot = pivotRow[k];
    for (std::size_t j = k + 1; j <= n; ++j) {
        pivotRow[j] /= pivot;
        requireFinite(pivotRow[j]);
    }
    pivotRow[k] = 1.0;
    for (std::size_t i = 0; i < m; ++i) {
        double* row = a[i].data();
        const double multiplier = row[k];
        if (i == s || multiplier == 0.0) {
            continue;
        }
        if (steps != nullptr) {
            steps->setMultiplier(i, multiplier);
        }
        row[k] = 0.0;
        for (std::size_t j = k + 1; j <= n; ++j) {
            row[j] -= multiplier * pivotRow[j];
        }
    }
}

// Refines every column that the reduction expressed in terms of the pivot columns: the
// right-hand side and, when some variables are free, their columns, each against the steps
// that reduced it (a free column is final once its own turn has passed).
void refineReducedColumns(poleR2& a, const poleR2& scaled, const std::vector<std::size_t>& pivots,
                          const std::vector<std::int8_t>& pivotRow, const EliminationSteps& steps,
                          std::size_t m, std::size_t n) {
    poleR2 basis(m, poleR(pivots.size()));
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t s = 0; s < pivots.size(); ++s) {
            basis[i][s] = scaled[i][pivots[s]];
        }
    }
    std::vector<double> target(m);
    std::vector<double> values;
    std::size_t stepsBefore = 0;
    for (std::size_t k = 0; k <= n; ++k) {
        if (k < n && pivotRow[k] >= 0) {
            ++stepsBefore;
            continue;
        }
        if (stepsBefore == 0) {
            continue;
        }
        for (std::size_t i = 0; i < m; ++i) {
            target[i] = scaled[i][k];
        }
        values.resize(stepsBefore);
        for (std::size_t s = 0; s < stepsBefore; ++s) {
            values[s] = a[s][k];
        }
        refineSolution(basis, target, steps, stepsBefore, values);
        for (std::size_t s = 0; s < stepsBefore; ++s) {
            a[s][k] = values[s];
        }
    }
}

} // namespace

void eliminate(EquationModel& target, Refinement refinement) {
    const std::size_t m = target.numRows;
    const std::size_t n = target.numCols;
    poleR2& a = target.matrix;
    target.pivotRow.resize(n);
    target.solution.resize(n);

    for (std::size_t i = 0; i < m; ++i) {
        for (const double v : a[i]) {
            requireFinite(v);
        }
    }
    scaleEquations(a, m, n);
    const std::vector<double> tolerance = columnTolerances(a, m, n);
    const bool refine = refinement == Refinement::on;
    poleR2 scaled;
    if (refine) {
        scaled.assign(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(m));
    }
    EliminationSteps steps(m);
    std::vector<std::size_t> pivots; // the pivot column of each step

    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t s = pivots.size();
        const auto [best, magnitude] = largestCandidate(a, s, m, k);
        if (magnitude <= tolerance[k]) {
            target.pivotRow[k] = -1;
            for (std::size_t i = s; i < m; ++i) {
                a[i][k] = 0.0;
            }
            continue;
        }
        std::swap(a[s], a[best]);
        if (refine) {
            steps.addStep(best, a[s][k]);
        }
        reduceColumn(a, s, m, n, k, refine ? &steps : nullptr);
        target.pivotRow[k] = static_cast<std::int8_t>(s);
        pivots.push_back(k);
    }

    // An overflow in a row that took no further part in a decision is still in the matrix.
    for (std::size_t i = 0; i < m; ++i) {
        for (const double v : a[i]) {
            requireFinite(v);
        }
    }

    bool inconsistent = false;
    for (std::size_t i = pivots.size(); i < m; ++i) {
        if (std::fabs(a[i][n]) > tolerance[n]) {
            inconsistent = true;
        } else {
            a[i][n] = 0.0;
        }
    }
    target.noSolution = inconsistent;

    if (refine && !inconsistent && !pivots.empty()) {
        refineReducedColumns(a, scaled, pivots, target.pivotRow, steps, m, n);
    }

    // Adding +0 turns a negative zero into +0 and leaves every other value alone. A refined
    // value is checked again: it may have moved a value at the edge of the range over it.
    for (std::size_t i = 0; i < m; ++i) {
        for (double& v : a[i]) {
            v += 0.0;
            requireFinite(v);
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        const int row = target.pivotRow[j];
        target.solution[j] = row < 0 ? 0.0 : a[static_cast<std::size_t>(row)][n];
    }
}

void eliminate(EquationModel& target) {
    eliminate(target, Refinement::on);
}

} // namespace engine
