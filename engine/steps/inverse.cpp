#include "engine/steps/inverse.h"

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

bool isInverse(const MatrixSnapshot& a, const std::vector<std::vector<Rational>>& inverse) {
    const std::size_t n = inverse.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            Rational sum;
            for (std::size_t k = 0; k < n; ++k) {
                sum = sum + a.entry(i, k) * inverse[k][j];
            }
            if (sum != Rational(i == j ? 1 : 0)) {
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
    result.worked = workElimination(withIdentity(system), path);
    const MatrixSnapshot& reduced = result.worked->finalMatrix();
    result.inverse.assign(n, std::vector<Rational>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            result.inverse[i][j] = reduced.entry(i, n + j);
        }
    }
    result.checks = isInverse(system.start, result.inverse);
    return result;
}

} // namespace engine::steps
