#pragma once

// Where an exact value meets a double: the one rule of the engine for rounding a quotient of two
// FLINT integers to the nearest double, and for when that lies beyond the double range, as
// eliminate() writes its answer and the worked elimination says where Solve stops. Internal to
// the engine (it shows FLINT).

#include <flint/fmpz.h>
#include <gmp.h>
#include <mpfr.h>

namespace engine {

// Whether numerator / denominator rounds, to nearest with ties to even, beyond the largest double
// (|value| ≥ 2^1024 − 2^970, half-way between the largest double and 2^1024). The denominator
// must not be zero; neither needs to be in lowest terms or positive.
bool roundsBeyondDoubleRange(const fmpz* numerator, const fmpz* denominator);

// Whether a non-zero numerator / denominator rounds to a zero double (|value| ≤ 2^−1075, half the
// smallest subnormal, the tie going to the even zero): a value that Solve writes as 0. Zero itself
// is not too small. The same conditions on the arguments as above.
bool roundsToZeroDouble(const fmpz* numerator, const fmpz* denominator);

// Rounds fractions with one common denominator to the nearest double, ties to even, subnormals
// included. MPFR rounds to 53 bits within a double's exponent range, and mpfr_subnormalize rounds
// again to the fewer bits of a subnormal, which gives the same result as one rounding. The
// exponent range is a setting of MPFR's, not of a number, so it is put back when the rounding
// ends.
class NearestDouble {
public:
    // Every fraction to be rounded has this denominator; it must be positive and outlive this.
    explicit NearestDouble(const fmpz* denominator);
    ~NearestDouble();
    NearestDouble(const NearestDouble&) = delete;
    NearestDouble& operator=(const NearestDouble&) = delete;

    // numerator / denominator; a value that rounds beyond the double range
    // (roundsBeyondDoubleRange) throws OverflowError. Zero is +0, and so is a negative value too
    // small for a subnormal, as a typed zero would be.
    double operator()(const fmpz* numerator);

private:
    const fmpz* denominator_;
    mpfr_exp_t savedMinimum_;
    mpfr_exp_t savedMaximum_;
    mpfr_t rounded_;
    mpq_t fraction_;
};

} // namespace engine
