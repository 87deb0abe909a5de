#pragma once

// One row of a matrix in the worked elimination: integer numerators over one common denominator,
// neither in lowest terms. Internal to the engine (it shows FLINT); everything else reads rows
// through MatrixSnapshot::entry. A row is never changed once a snapshot holds it, so snapshots
// share it freely.

#include "engine/flint_integer.h"

#include <cstddef>
#include <flint/fmpz.h>

namespace engine::steps {

class ExactRow {
public:
    // `width` zeros over the denominator 1.
    explicit ExactRow(std::size_t width) : numerators_(width) { fmpz_one(denominator_.get()); }

    std::size_t width() const { return numerators_.size(); }
    // The numerators lie next to each other, column 0 first.
    fmpz* numerators() { return numerators_.data(); }
    const fmpz* numerators() const { return numerators_.data(); }
    fmpz* numerator(std::size_t column) { return numerators_[column]; }
    const fmpz* numerator(std::size_t column) const { return numerators_[column]; }
    fmpz* denominator() { return denominator_.get(); }
    const fmpz* denominator() const { return denominator_.get(); }

private:
    FlintIntegers numerators_;
    FlintInteger denominator_;
};

} // namespace engine::steps
