#pragma once

// One row of a matrix in the worked elimination: integer numerators over one common denominator,
// neither in lowest terms. Internal to the engine (it shows FLINT); everything else reads rows
// through MatrixSnapshot::entry. A row is never changed once a snapshot holds it, so snapshots
// share it freely.

#include <cstddef>
#include <flint/fmpz.h>
#include <vector>

namespace engine::steps {

// One FLINT integer that frees itself.
class Integer {
public:
    Integer() = default;
    explicit Integer(const fmpz* value) { fmpz_set(&value_, value); }
    ~Integer() { fmpz_clear(&value_); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    Integer(Integer&& other) noexcept { fmpz_swap(&value_, &other.value_); }
    Integer& operator=(Integer&& other) noexcept {
        fmpz_swap(&value_, &other.value_);
        return *this;
    }

    fmpz* get() { return &value_; }
    const fmpz* get() const { return &value_; }

private:
    fmpz value_ = 0;
};

class ExactRow {
public:
    // `width` zeros over the denominator 1.
    explicit ExactRow(std::size_t width) : numerators_(width, 0) {}
    ~ExactRow() {
        for (fmpz& value : numerators_) {
            fmpz_clear(&value);
        }
        fmpz_clear(&denominator_);
    }
    ExactRow(const ExactRow&) = delete;
    ExactRow& operator=(const ExactRow&) = delete;

    std::size_t width() const { return numerators_.size(); }
    // The numerators lie next to each other, column 0 first.
    fmpz* numerators() { return numerators_.data(); }
    const fmpz* numerators() const { return numerators_.data(); }
    fmpz* numerator(std::size_t column) { return &numerators_[column]; }
    const fmpz* numerator(std::size_t column) const { return &numerators_[column]; }
    fmpz* denominator() { return &denominator_; }
    const fmpz* denominator() const { return &denominator_; }

private:
    // FLINT's integer is one machine word holding a small value or a tagged pointer, and a zero
    // word is a valid zero, so the vector's zero-filled words need no initialisation.
    std::vector<fmpz> numerators_;
    fmpz denominator_ = 1;
};

} // namespace engine::steps
