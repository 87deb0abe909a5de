#pragma once

// Pieces of the floor that the exact elimination is measured against: the shortest decimal of
// each double as a FLINT rational, FLINT's own fmpq_mat_rref, and rounding to the nearest double
// through MPFR. Written plainly with the libraries' own calls, without the engine's code.

#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <mpfr.h>

namespace bench {

class RationalMatrix {
public:
    RationalMatrix(int rows, int columns) { fmpq_mat_init(value_, rows, columns); }
    ~RationalMatrix() { fmpq_mat_clear(value_); }
    RationalMatrix(const RationalMatrix&) = delete;
    RationalMatrix& operator=(const RationalMatrix&) = delete;

    fmpq_mat_struct* get() { return value_; }
    fmpq* at(int row, int column) { return fmpq_mat_entry(value_, row, column); }

private:
    fmpq_mat_t value_;
};

// The shortest decimal that reads back as `value` (std::to_chars), exactly.
void setShortestDecimal(fmpq* target, double value);

// Rounds rationals to the nearest double, subnormals included, while it lives.
class NearestRounding {
public:
    NearestRounding();
    ~NearestRounding();
    NearestRounding(const NearestRounding&) = delete;
    NearestRounding& operator=(const NearestRounding&) = delete;

    double operator()(const fmpq* value);

private:
    mpfr_exp_t savedMinimum_;
    mpfr_exp_t savedMaximum_;
    mpfr_t rounded_;
};

} // namespace bench
