#pragma once

// showValue for a value held as two FLINT integers, not necessarily in lowest terms: the forms
// write the snapshots' entries without reducing them first, which for long entries would cost
// far more than writing them. Internal to the engine.

#include "engine/steps/value_text.h"

#include <flint/fmpz.h>
#include <mpfr.h>

namespace engine::steps {

// Keeps its working numbers between values, so a form makes one and writes every value with it.
class ValueWriter {
public:
    explicit ValueWriter(ValueStyle style);
    ~ValueWriter();
    ValueWriter(const ValueWriter&) = delete;
    ValueWriter& operator=(const ValueWriter&) = delete;

    // numerator / denominator; the denominator must not be zero.
    ShownValue operator()(const fmpz* numerator, const fmpz* denominator);

private:
    bool smallFraction(ShownValue& shown);
    void roundTo15Digits(ShownValue& shown);
    bool exactRounding(std::string& digits, long& exponent);

    ValueStyle style_;
    fmpz magnitude_ = 0; // |numerator|
    fmpz divisor_ = 0;   // |denominator|
    fmpz scratch_[4] = {0, 0, 0, 0};
    mpfr_t approximation_;
    mpfr_t divisorApproximation_;
};

} // namespace engine::steps
