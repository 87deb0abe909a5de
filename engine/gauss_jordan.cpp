#include "engine/gauss_jordan.h"

#include "engine/exact_reading.h"
#include "engine/flint_integer.h"
#include "engine/nearest_double.h"
#include "engine/rational_access.h"

#include <cstddef>
#include <cstdint>
#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>
#include <vector>

// The elimination works in exact rational arithmetic, so no tolerance decides a rank:
//
// 1. An entry typed as a fraction is its exact value; every other double stands for the shortest
//    decimal that reads back as it: for every number of up to 15 significant digits in the
//    normal range, the very text the user typed.
// 2. Each equation is multiplied by its common scale, which turns its entries into integers: a
//    power of ten for its decimals, times the least common multiple of its fractions'
//    denominators. Scaling an equation changes neither the solutions nor the reduced form, so
//    the scale itself is not kept. Steps 1 and 2 are exact_reading.h, which the worked
//    elimination reads the model through as well.
// 3. FLINT reduces the integer matrix, right-hand sides included, fraction-free: the result is
//    the exact reduced row echelon form times one common denominator.
// 4. The ranks decide (Rouché–Capelli): a pivot in the right-hand-side column means that the
//    coefficients have a smaller rank than the system, so there is no solution; a variable
//    without a pivot is free.
// 5. Each entry of the exact reduced form is rounded once to the nearest double
//    (nearest_double.h, whose rule for the double range the worked elimination shares).

namespace engine {
namespace {

class IntegerMatrix {
public:
    IntegerMatrix(slong rows, slong columns) { fmpz_mat_init(value_, rows, columns); }
    ~IntegerMatrix() { fmpz_mat_clear(value_); }
    IntegerMatrix(const IntegerMatrix&) = delete;
    IntegerMatrix& operator=(const IntegerMatrix&) = delete;

    fmpz_mat_struct* get() { return value_; }
    fmpz* at(std::size_t row, std::size_t column) {
        return fmpz_mat_entry(value_, static_cast<slong>(row), static_cast<slong>(column));
    }

private:
    fmpz_mat_t value_;
};

// Steps 1 and 2: the model's equations as integers, one row each.
class ExactSystem : public IntegerMatrix {
public:
    explicit ExactSystem(const EquationModel& source)
        : IntegerMatrix(source.numRows, static_cast<slong>(source.numCols) + 1) {
        PowersOfTen tens;
        for (std::size_t i = 0; i < source.numRows; ++i) {
            readEquation(source, i, at(i, 0), tens);
        }
    }
};

// Step 3: the reduced form times `denominator`, which comes out positive; returns the rank.
std::size_t reduce(IntegerMatrix& exact, FlintInteger& denominator) {
    const slong rank = fmpz_mat_rref(exact.get(), denominator.get(), exact.get());
    if (fmpz_sgn(denominator.get()) < 0) {
        fmpz_neg(denominator.get(), denominator.get());
        fmpz_mat_neg(exact.get(), exact.get());
    }
    return static_cast<std::size_t>(rank);
}

// Step 4: rows 0 .. rank-1 of the reduced form hold the pivots, each at its row's first non-zero
// entry. Fills pivotRow for the n variables; false when the right-hand-side column holds a pivot.
bool readPivots(IntegerMatrix& reduced, std::size_t rank, std::size_t n,
                std::vector<std::int8_t>& pivotRow) {
    pivotRow.assign(n, -1);
    for (std::size_t r = 0; r < rank; ++r) {
        std::size_t k = 0;
        while (fmpz_is_zero(reduced.at(r, k))) {
            ++k;
        }
        if (k == n) {
            return false;
        }
        pivotRow[k] = static_cast<std::int8_t>(r);
    }
    return true;
}

// Step 5, and each variable's value from its pivot row; a free variable's is 0.
void writeBack(IntegerMatrix& reduced, const fmpz* denominator, EquationModel& target) {
    const std::size_t n = target.numCols;
    NearestDouble nearest(denominator);
    // From here on the matrix is no longer the system as typed.
    target.typedFractions.clear();
    for (std::size_t i = 0; i < target.numRows; ++i) {
        for (std::size_t j = 0; j <= n; ++j) {
            target.matrix[i][j] = nearest(reduced.at(i, j));
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::int8_t row = target.pivotRow[j];
        target.solution[j] = row < 0 ? 0.0 : target.matrix[static_cast<std::size_t>(row)][n];
    }
}

} // namespace

void eliminate(EquationModel& target) {
    const std::size_t n = target.numCols;
    ExactSystem exact(target);
    FlintInteger denominator;
    const std::size_t rank = reduce(exact, denominator);
    target.solution.assign(n, 0.0);
    target.noSolution = !readPivots(exact, rank, n, target.pivotRow);
    if (target.noSolution) {
        return; // the presenter shows the sheet as typed, so the matrix stays as it was
    }
    writeBack(exact, denominator.get(), target);
}

std::vector<std::vector<Rational>> exactReducedMatrix(const EquationModel& source) {
    ExactSystem exact(source);
    FlintInteger denominator;
    reduce(exact, denominator);
    std::vector<std::vector<Rational>> reduced(source.numRows);
    for (std::size_t i = 0; i < reduced.size(); ++i) {
        for (std::size_t j = 0; j <= source.numCols; ++j) {
            reduced[i].push_back(canonicalRational(exact.at(i, j), denominator.get()));
        }
    }
    return reduced;
}

} // namespace engine
