#include "engine/gauss_jordan.h"

#include "engine/elimination_steps.h"
#include "engine/errors.h"
#include "engine/iterative_refinement.h"

#include <algorithm>
#include <bit>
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

constexpr double largestDouble = std::numeric_limits<double>::max();

// Whether every entry is finite, tested on the exponent bits (all ones for an infinity or a
// NaN) with integer operations only, which the compiler can vectorise.
bool allFinite(const poleR& row) {
    std::uint64_t nonFinite = 0;
    for (const double v : row) {
        const std::uint64_t exponent = std::bit_cast<std::uint64_t>(v) & 0x7ff0000000000000u;
        nonFinite |= (exponent + 0x0010000000000000u) >> 63; // carries into bit 63 when all ones
    }
    return nonFinite == 0;
}

// The largest magnitude among the first `count` entries, with four independent running maxima
// instead of one long chain of dependent comparisons.
double largestMagnitude(const double* v, std::size_t count) {
    double largest[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t j = 0;
    for (; j + 4 <= count; j += 4) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            largest[lane] = std::max(largest[lane], std::fabs(v[j + lane]));
        }
    }
    for (; j < count; ++j) {
        largest[0] = std::max(largest[0], std::fabs(v[j]));
    }
    return std::max(std::max(largest[0], largest[1]), std::max(largest[2], largest[3]));
}

// 2^-e for the exponent e with 2^(e-1) <= value < 2^e, or 0 when that power is not a normal
// double (the value lies near either end of the range).
double scaleFor(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff); // value = 1.f * 2^(biased-1023)
    const int factorBiased = 2045 - biased;                    // 2^-(biased-1022)
    if (biased == 0 || factorBiased <= 0) {
        return 0.0;
    }
    return std::bit_cast<double>(static_cast<std::uint64_t>(factorBiased) << 52);
}

// Step 1 of the rule, then step 2: returns the tolerance of every column.
//
// Infinities and NaNs are not looked for here. No cell text produces one, and one that a caller
// passes in is caught like an overflow during the reduction: a right-hand side just below, a
// coefficient when its column's candidates are scanned or, in a row whose pivot came earlier,
// through the right-hand side it spoils, or in the final check of the reduced matrix.
std::vector<double> scaleEquations(poleR2& a, std::size_t m, std::size_t n) {
    std::vector<double> tolerance(n + 1, 0.0);
    for (std::size_t i = 0; i < m; ++i) {
        poleR& row = a[i];
        double largest = largestMagnitude(row.data(), n);
        if (largest == 0.0) {
            largest = std::fabs(row[n]);
        }
        if (largest != 0.0) {
            const double factor = scaleFor(largest);
            if (factor != 0.0) {
                for (double& v : row) {
                    v *= factor; // exact, as a power of two, unless the product is subnormal
                }
            } else {
                int exponent = 0;
                std::frexp(largest, &exponent); // largest = f * 2^exponent, f in [0.5, 1)
                for (double& v : row) {
                    v = std::ldexp(v, -exponent);
                }
            }
            // The coefficients now lie below 1, but a right-hand side far larger than its
            // coefficients can overflow; every solution of that equation alone would be as
            // large.
            if (!(std::fabs(row[n]) <= largestDouble)) {
                throw OverflowError();
            }
        }
        for (std::size_t k = 0; k <= n; ++k) {
            tolerance[k] = std::max(tolerance[k], std::fabs(row[k]));
        }
    }
    const double factor = toleranceFactor * static_cast<double>(std::max(m, n)) * epsilon;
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
        if (!(magnitude <= largestDouble)) {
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
    // An overflow here or below is not checked on the spot: it either becomes a candidate of a
    // later column, which is checked, or leaves a non-finite value in the reduced matrix,
    // which is checked at the end.
    for (std::size_t j = k + 1; j <= n; ++j) {
        pivotRow[j] /= pivot;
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
// that reduced it (a free column is final once its own turn has passed). `scaled` is the
// system as it was before the reduction, row after row.
void refineReducedColumns(poleR2& a, const std::vector<double>& scaled,
                          const std::vector<std::int8_t>& pivotRow, std::size_t rank,
                          const EliminationSteps& steps, std::size_t m, std::size_t n) {
    const std::size_t width = n + 1;
    // With a pivot in every column the scaled rows are the basis themselves.
    CoefficientRows basis{scaled.data(), width};
    std::vector<double> gathered;
    if (rank < n) {
        gathered.reserve(m * rank);
        for (std::size_t i = 0; i < m; ++i) {
            for (std::size_t k = 0; k < n; ++k) {
                if (pivotRow[k] >= 0) {
                    gathered.push_back(scaled[i * width + k]);
                }
            }
        }
        basis = {gathered.data(), rank};
    }
    SolutionRefiner refiner(basis, m, rank, steps);
    std::vector<double> work(m + rank);
    const std::span<double> target(work.data(), m);
    const std::span<double> values(work.data() + m, rank);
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
            target[i] = scaled[i * width + k];
        }
        for (std::size_t s = 0; s < stepsBefore; ++s) {
            values[s] = a[s][k];
        }
        refiner.refine(target, stepsBefore, values);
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

    const std::vector<double> tolerance = scaleEquations(a, m, n);
    const bool refine = refinement == Refinement::on;
    std::vector<double> scaled; // row after row, for the refinement's residuals
    if (refine) {
        scaled.reserve(m * (n + 1));
        for (std::size_t i = 0; i < m; ++i) {
            scaled.insert(scaled.end(), a[i].begin(), a[i].end());
        }
    }
    EliminationSteps steps(refine ? m : 0, refine ? std::min(m, n) : 0);
    std::size_t rank = 0; // pivots so far; rows 0 .. rank-1 hold them

    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t s = rank;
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
        ++rank;
    }

    bool inconsistent = false;
    for (std::size_t i = rank; i < m; ++i) {
        const double rhs = std::fabs(a[i][n]);
        if (!(rhs <= largestDouble)) {
            throw OverflowError(); // a NaN would pass the test below as consistent
        }
        if (rhs > tolerance[n]) {
            inconsistent = true;
        } else {
            a[i][n] = 0.0;
        }
    }
    target.noSolution = inconsistent;

    if (refine && !inconsistent && rank > 0) {
        refineReducedColumns(a, scaled, target.pivotRow, rank, steps, m, n);
    }

    // An overflow in a row that took no further part in a decision is still in the matrix, and
    // a refined value may have moved one at the edge of the range over it. Adding +0 turns a
    // negative zero into +0 and leaves every other value alone.
    bool finite = true;
    for (std::size_t i = 0; i < m; ++i) {
        for (double& v : a[i]) {
            v += 0.0;
        }
        finite &= allFinite(a[i]);
    }
    if (!finite) {
        throw OverflowError();
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::int8_t row = target.pivotRow[j];
        target.solution[j] = row < 0 ? 0.0 : a[static_cast<std::uint8_t>(row)][n];
    }
}

void eliminate(EquationModel& target) {
    eliminate(target, Refinement::on);
}

} // namespace engine
