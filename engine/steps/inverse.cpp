#include "engine/steps/inverse.h"

#include "engine/flint_integer.h"
#include "engine/steps/exact_row.h"

#include <flint/fmpz.h>

namespace engine::steps {
namespace {

// [A | I] as a model of exact entries: every entry a typed fraction, so that A is read exactly as
// the system's elimination read it, typed fractions and all.
EquationModel withIdentity(const WorkedElimination& system) {
    const std::size_t n = system.variables;
    EquationModel model;
    model.numRows = static_cast<std::uint8_t>(n);
    model.numCols = static_cast<std::uint8_t>(2 * n - 1);
    model.matrix.assign(n, poleR(2 * n, 0.0));
    model.typedFractions.assign(n, std::vector<std::optional<Rational>>(2 * n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            model.typedFractions[i][j] = system.start.entry(i, j);
        }
        for (std::size_t j = 0; j < n; ++j) {
            model.typedFractions[i][n + j] = Rational(i == j ? 1 : 0);
        }
    }
    return model;
}

// A·A⁻¹ = I column by column in integers: with A's rows N/D and column j of A⁻¹ as w/Q over one
// common denominator (the rows of [I | A⁻¹] mostly share theirs), row i of A times it is
// (Σ N·w)/(D·Q), which is 1 or 0 exactly when Σ N·w is D·Q or 0.
bool isInverse(const MatrixSnapshot& a, const MatrixSnapshot& reduced) {
    const std::size_t n = a.rowCount();
    FlintIntegers w(n);
    FlintInteger q;
    FlintInteger sum;
    FlintInteger one;
    for (std::size_t j = 0; j < n; ++j) {
        fmpz_one(q.get());
        for (std::size_t k = 0; k < n; ++k) {
            const fmpz* e = reduced.row(k).denominator();
            if (fmpz_equal(q.get(), e) == 0) {
                fmpz_lcm(q.get(), q.get(), e);
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            const ExactRow& row = reduced.row(k);
            fmpz_divexact(w.data() + k, q.get(), row.denominator());
            fmpz_mul(w.data() + k, w.data() + k, row.numerator(n + j));
        }
        for (std::size_t i = 0; i < n; ++i) {
            fmpz_zero(sum.get());
            for (std::size_t k = 0; k < n; ++k) {
                fmpz_addmul(sum.get(), a.row(i).numerator(k), w.data() + k);
            }
            fmpz_zero(one.get());
            if (i == j) {
                fmpz_mul(one.get(), a.row(i).denominator(), q.get());
            }
            if (fmpz_equal(sum.get(), one.get()) == 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

InverseOfA inverseOf(const WorkedElimination& system, Path path) {
    InverseOfA result;
    const std::size_t n = system.variables;
    if (system.equations != n || n == 0) {
        return result;
    }
    if (system.rankOfA() < n) {
        result.kind = InverseOfA::Kind::notInvertible;
        return result;
    }
    result.kind = InverseOfA::Kind::inverse;
    // Back substitution gives values, not a matrix: the inverse takes the backward phase instead.
    if (path.method == Method::gaussian) {
        path.method = Method::forwardBackward;
    }
    result.worked = workReduction(withIdentity(system), path);
    const MatrixSnapshot& reduced = result.worked->finalMatrix();
    result.inverse.assign(n, std::vector<Rational>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            result.inverse[i][j] = reduced.entry(i, n + j);
        }
    }
    result.checks = isInverse(system.start, reduced);
    return result;
}

} // namespace engine::steps
