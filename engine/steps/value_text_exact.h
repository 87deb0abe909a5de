#pragma once

// showValue for a value held as two FLINT integers, not necessarily in lowest terms: the steps'
// document writes the snapshots' entries without reducing them first, which for long entries
// would cost far more than writing them. Internal to the engine.

#include "engine/flint_integer.h"
#include "engine/steps/value_text.h"

#include <flint/fmpz.h>
#include <mpfr.h>

namespace engine::steps {

// A binary approximation of a fixed precision that frees itself.
class MpfrNumber {
public:
    explicit MpfrNumber(mpfr_prec_t bits) { mpfr_init2(value_, bits); }
    ~MpfrNumber() { mpfr_clear(value_); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

// Keeps its working numbers between values, so a document makes one and writes every value with
// it.
class ValueWriter {
public:
    // p/q in lowest terms, p ≥ 0, q ≥ 0 (1/0 stands beyond every value), each below 10^19.
    struct Fraction {
        ulong p = 0;
        ulong q = 1;
    };

    explicit ValueWriter(ValueStyle style);

    // numerator / denominator; the denominator must not be zero. The value is the writer's own
    // and valid until the next call, so that writing one needs no allocation.
    const ShownValue& operator()(const fmpz* numerator, const fmpz* denominator);
    // The same written into `shown`, whatever it held, for a caller that keeps the value.
    void write(const fmpz* numerator, const fmpz* denominator, ShownValue& shown);

private:
    // |value| in one precision, and the denominator's approximation it was divided by.
    struct Stage {
        explicit Stage(mpfr_prec_t bits) : value(bits), divisor(bits) {}
        MpfrNumber value;
        MpfrNumber divisor;
    };

    // Where the value lies beside a fraction: on the side of its approximation, on it, or on
    // the far side.
    enum class Side { approximation, equal, across };

    void approximate(std::size_t stage);
    void wordFraction(Fraction& fraction) const;
    bool shortFraction(Fraction& fraction);
    bool fineShortFraction(Fraction& fraction, ulong productLimit);
    Side sideOf(const Fraction& fraction, ulong distance, bool approximationAbove, ulong mantissa);
    int compareExactly(const Fraction& fraction);
    bool reducedFraction(Fraction& fraction);
    static void setFraction(ShownValue& shown, const Fraction& fraction);
    void roundTo15Digits(ShownValue& shown);
    bool exactRounding(std::string& digits, long& exponent);
    bool isDecimal(const std::string& digits, long e);
    bool decimalDenominator();
    bool equalsDecimal(const std::string& digits, long e);

    ValueStyle style_;
    ShownValue shown_;
    const fmpz* numerator_ = nullptr; // of the value being written
    const fmpz* denominator_ = nullptr;
    // The denominator is ±10^decimalPower_, once decimalDenominator said so.
    ulong decimalPower_ = 0;
    FlintInteger product_; // scratch: a side of a comparison, or the scaled dividend
    FlintInteger crossProduct_;
    FlintInteger quotient_;
    FlintInteger remainder_;
    PowersOfTen tens_;
    // Coarse first, fine when the coarse one leaves a doubt.
    Stage stages_[2];
};

} // namespace engine::steps
