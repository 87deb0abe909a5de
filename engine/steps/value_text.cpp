#include "engine/steps/value_text.h"

#include "engine/number_text.h"
#include "engine/rational_access.h"
#include "engine/steps/value_text_exact.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

// A value is rounded to 15 significant digits from a 128-bit binary approximation of the
// quotient: 20 correctly rounded decimal digits of it decide the 15 shown unless digits 16 to 20
// read 00000 or 99999 (the value may be the 15-digit decimal itself) or 49999 or 50000 (it may
// lie half-way). Only then is the quotient divided exactly, which for the long entries of a
// large system costs far more. The approximation is off by less than 10^-37 of the value, far
// below one unit of the 20th digit, so any other tail leaves no doubt.

namespace engine::steps {
namespace {

constexpr int approximationBits = 128;
constexpr int checkedDigits = shownDigits + 5;
// p/q is shown as a fraction when both have at most 6 digits.
constexpr long largestFractionPart = 999'999;
// A value p/q with such p and q lies within 2^±20, which the bit lengths tell at once.
constexpr long fractionBitSpread = 21;
// The continued fraction runs on the leading bits of numerator and denominator: its
// convergents with denominators up to 10^6 are those of the value itself.
constexpr long continuedFractionBits = 192;

std::string decimalText(const fmpz* value) {
    char* text = fmpz_get_str(nullptr, 10, value);
    std::string result(text);
    flint_free(text);
    return result;
}

void stripTrailingZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
}

// Adds one in the last place; 999… becomes 1 with the exponent raised.
void roundUp(std::string& digits, long& exponent) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.assign(1, '1');
    ++exponent;
}

} // namespace

ValueWriter::ValueWriter(ValueStyle style) : style_(style) {
    mpfr_init2(approximation_, approximationBits);
    mpfr_init2(divisorApproximation_, approximationBits);
}

ValueWriter::~ValueWriter() {
    mpfr_clear(approximation_);
    mpfr_clear(divisorApproximation_);
    fmpz_clear(&magnitude_);
    fmpz_clear(&divisor_);
    for (fmpz& value : scratch_) {
        fmpz_clear(&value);
    }
}

ShownValue ValueWriter::operator()(const fmpz* numerator, const fmpz* denominator) {
    ShownValue shown;
    if (fmpz_is_zero(numerator)) {
        shown.digits.assign(1, '0');
        return shown;
    }
    shown.negative = fmpz_sgn(numerator) != fmpz_sgn(denominator);
    fmpz_abs(&magnitude_, numerator);
    fmpz_abs(&divisor_, denominator);
    if (style_ == ValueStyle::fractions && smallFraction(shown)) {
        return shown;
    }
    roundTo15Digits(shown);
    return shown;
}

// The last convergent of the continued fraction with both parts within 6 digits, if it is the
// value: it is whenever the value is such a fraction (an integer being one over 1).
bool ValueWriter::smallFraction(ShownValue& shown) {
    const auto a = static_cast<long>(fmpz_bits(&magnitude_));
    const auto b = static_cast<long>(fmpz_bits(&divisor_));
    if (a - b > fractionBitSpread || b - a > fractionBitSpread) {
        return false;
    }
    fmpz* x = &scratch_[0];
    fmpz* y = &scratch_[1];
    fmpz* quotient = &scratch_[2];
    const long shift = std::max(0L, std::max(a, b) - continuedFractionBits);
    fmpz_fdiv_q_2exp(x, &magnitude_, static_cast<ulong>(shift));
    fmpz_fdiv_q_2exp(y, &divisor_, static_cast<ulong>(shift));
    long p = 1; // the last convergent p/q within the limits (1/0 before the first), and the one
    long q = 0; // before it
    long previousP = 0;
    long previousQ = 1;
    bool found = false;
    while (!fmpz_is_zero(y)) {
        fmpz_fdiv_qr(quotient, x, x, y); // x := x mod y
        fmpz_swap(x, y);
        if (fmpz_cmp_si(quotient, largestFractionPart) > 0) {
            break;
        }
        const long term = fmpz_get_si(quotient);
        const long nextP = term * p + previousP;
        const long nextQ = term * q + previousQ;
        if (nextP > largestFractionPart || nextQ > largestFractionPart) {
            break;
        }
        previousP = std::exchange(p, nextP);
        previousQ = std::exchange(q, nextQ);
        found = true;
    }
    if (!found) {
        return false;
    }
    fmpz_mul_ui(x, &magnitude_, static_cast<ulong>(q));
    fmpz_mul_ui(y, &divisor_, static_cast<ulong>(p));
    if (!fmpz_equal(x, y)) {
        return false;
    }
    shown.digits = std::to_string(p);
    if (q != 1) {
        shown.shape = ShownValue::Shape::fraction;
        shown.denominator = std::to_string(q);
    }
    return true;
}

void ValueWriter::roundTo15Digits(ShownValue& shown) {
    fmpz_get_mpfr(approximation_, &magnitude_, MPFR_RNDN);
    fmpz_get_mpfr(divisorApproximation_, &divisor_, MPFR_RNDN);
    mpfr_div(approximation_, approximation_, divisorApproximation_, MPFR_RNDN);
    std::array<char, checkedDigits + 2> text{};
    mpfr_exp_t exponent = 0;
    mpfr_get_str(text.data(), &exponent, 10, checkedDigits, approximation_, MPFR_RNDN);
    const std::string_view tail(text.data() + shownDigits, checkedDigits - shownDigits);
    std::string digits(text.data(), shownDigits);
    long e = exponent;
    if (tail == "00000" || tail == "99999" || tail == "49999" || tail == "50000") {
        shown.approximate = !exactRounding(digits, e);
    } else {
        shown.approximate = true;
        if (tail.front() >= '5') {
            roundUp(digits, e);
        }
    }
    stripTrailingZeros(digits);
    shown.powerOfTen = appendDecimalLayout(shown.digits, digits, static_cast<int>(e));
}

// The 15 digits of |value| · 10^(15 − e), rounded half up, exactly, with e corrected where the
// approximation straddled a power of ten. Returns whether they are the value itself.
bool ValueWriter::exactRounding(std::string& digits, long& exponent) {
    fmpz* dividend = &scratch_[0];
    fmpz* divisor = &scratch_[1];
    fmpz* quotient = &scratch_[2];
    fmpz* remainder = &scratch_[3];
    for (;;) {
        const long shift = shownDigits - exponent;
        fmpz_set_ui(quotient, 10);
        fmpz_pow_ui(quotient, quotient, static_cast<ulong>(shift >= 0 ? shift : -shift));
        fmpz_mul(shift >= 0 ? dividend : divisor, shift >= 0 ? &magnitude_ : &divisor_, quotient);
        fmpz_set(shift >= 0 ? divisor : dividend, shift >= 0 ? &divisor_ : &magnitude_);
        fmpz_fdiv_qr(quotient, remainder, dividend, divisor);
        digits = decimalText(quotient);
        if (digits.size() > static_cast<std::size_t>(shownDigits)) {
            ++exponent;
        } else if (digits.size() < static_cast<std::size_t>(shownDigits)) {
            --exponent;
        } else {
            break;
        }
    }
    const bool exact = fmpz_is_zero(remainder);
    fmpz_mul_2exp(remainder, remainder, 1);
    if (fmpz_cmp(remainder, divisor) >= 0) {
        roundUp(digits, exponent);
    }
    return exact;
}

ShownValue showValue(const Rational& value, ValueStyle style) {
    ValueWriter writer(style);
    return writer(RationalAccess::numerator(value), RationalAccess::denominator(value));
}

std::string unicodeText(const ShownValue& value) {
    constexpr std::string_view approximately = "\u2248";
    constexpr std::string_view minus = "\u2212";
    std::string text;
    text.reserve(value.digits.size() + value.denominator.size() + 16);
    if (value.approximate) {
        text += approximately;
    }
    if (value.negative) {
        text += minus;
    }
    text += value.digits;
    if (value.shape == ShownValue::Shape::fraction) {
        text += '/';
        text += value.denominator;
    }
    if (value.powerOfTen) {
        text += 'E';
        if (*value.powerOfTen < 0) {
            text += minus;
        }
        text += std::to_string(*value.powerOfTen < 0 ? -*value.powerOfTen : *value.powerOfTen);
    }
    return text;
}

} // namespace engine::steps
