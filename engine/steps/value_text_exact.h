#pragma once

// showValue for a value held as two FLINT integers, not necessarily in lowest terms: the forms
// write the snapshots' entries without reducing them first, which for long entries would cost
// far more than writing them. Internal to the engine.

#include "engine/steps/value_text.h"

#include <flint/fmpz.h>
#include <mpfr.h>
#include <vector>

namespace engine::steps {

// Keeps its working numbers between values, so a form makes one and writes every value with it.
class ValueWriter {
public:
    explicit ValueWriter(ValueStyle style);
    ~ValueWriter();
    ValueWriter(const ValueWriter&) = delete;
    ValueWriter& operator=(const ValueWriter&) = delete;

    // numerator / denominator; the denominator must not be zero. The value is the writer's own
    // and valid until the next call, so that writing one needs no allocation.
    const ShownValue& operator()(const fmpz* numerator, const fmpz* denominator);

private:
    void approximate(std::size_t stage);
    bool smallWordFraction(ShownValue& shown);
    bool smallFraction(ShownValue& shown);
    static void setFraction(ShownValue& shown, long p, long q);
    void roundTo15Digits(ShownValue& shown);
    bool exactRounding(std::string& digits, long& exponent);
    bool isDecimal(const std::string& digits, long e);
    bool decimalDenominator();
    bool equalsDecimal(const std::string& digits, long e);
    const fmpz* powerOfTen(ulong k);

    ValueStyle style_;
    ShownValue shown_;
    const fmpz* numerator_ = nullptr; // of the value being written
    const fmpz* denominator_ = nullptr;
    ulong decimalPower_ =
        0; // the denominator is ±10^decimalPower_, once decimalDenominator said so
    fmpz scratch_[4] = {0, 0, 0, 0};
    std::vector<fmpz> powers_; // 10^0, 10^1, …
    // Coarse first, fine when the coarse one leaves a doubt.
    mpfr_t approximation_[2];
    mpfr_t divisorApproximation_[2];
};

} // namespace engine::steps
