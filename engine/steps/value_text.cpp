#include "engine/steps/value_text.h"

#include "engine/number_text.h"
#include "engine/rational_access.h"
#include "engine/steps/value_text_exact.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <flint/ulong_extras.h>
#include <string_view>
#include <utility>

// A value is rounded to 15 significant digits from a binary approximation of the quotient, made
// in the precision of a long double first. Its 17 correctly rounded decimal digits are within
// half a unit and a fiftieth of the value's own 17-digit expansion, so digits 16 and 17 decide
// the 15 shown unless they read 00 (the value may be the 15-digit decimal itself, or just beside
// it: the digits shown are the same, only the ≈ is in doubt; isDecimal settles it) or 50 (it may
// lie on either side of half-way). For a 50 a 128-bit approximation and 20 digits decide in the
// same way with digits 16 to 20; only when those read 50000 too is the quotient divided exactly,
// which for the long entries of a large system costs far more.

namespace engine::steps {
namespace {

struct Approximation {
    int bits;
    int digits;
};
constexpr Approximation approximations[] = {{64, shownDigits + 2}, {128, shownDigits + 5}};
constexpr std::size_t longestDigits = shownDigits + 5;

// The digits after the 15th: which of them leave a doubt.
enum class Tail { decided, nearDecimal, nearHalfWay };

Tail tailOf(std::string_view tail) {
    const std::string_view rest = tail.substr(1);
    if (rest.find_first_not_of('0') != std::string_view::npos) {
        return Tail::decided;
    }
    return tail[0] == '0' ? Tail::nearDecimal : tail[0] == '5' ? Tail::nearHalfWay : Tail::decided;
}
// p/q is shown as a fraction when both have at most 6 digits.
constexpr long largestFractionPart = 999'999;
// A value p/q with such p and q lies within 2^±20, which the bit lengths tell at once.
constexpr long fractionBitSpread = 21;

void appendNumber(std::string& text, long value) {
    std::array<char, 24> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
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

static_assert(std::size(approximations) == 2, "ValueWriter has a stage for each approximation");

ValueWriter::ValueWriter(ValueStyle style)
    : style_(style), stages_{Stage(approximations[0].bits), Stage(approximations[1].bits)} {}

// |numerator / denominator| in the precision of the stage.
void ValueWriter::approximate(std::size_t stage) {
    const mpfr_ptr value = stages_[stage].value.get();
    const mpfr_ptr divisor = stages_[stage].divisor.get();
    fmpz_get_mpfr(value, numerator_, MPFR_RNDN);
    fmpz_get_mpfr(divisor, denominator_, MPFR_RNDN);
    mpfr_div(value, value, divisor, MPFR_RNDN);
    mpfr_abs(value, value, MPFR_RNDN);
}

const ShownValue& ValueWriter::operator()(const fmpz* numerator, const fmpz* denominator) {
    write(numerator, denominator, shown_);
    return shown_;
}

void ValueWriter::write(const fmpz* numerator, const fmpz* denominator, ShownValue& shown) {
    shown.shape = ShownValue::Shape::decimal;
    shown.approximate = false;
    shown.digits.clear();
    shown.denominator.clear();
    shown.powerOfTen.reset();
    shown.negative = fmpz_sgn(numerator) * fmpz_sgn(denominator) < 0;
    if (fmpz_is_zero(numerator)) {
        shown.digits += '0';
        return;
    }
    // Long integers are read where they lie, never copied: the signs are the shown value's.
    numerator_ = numerator;
    denominator_ = denominator;
    const bool fractions = style_ == ValueStyle::fractions;
    // Two one-word integers are put in lowest terms at once, which decides a fraction exactly.
    const bool words = !COEFF_IS_MPZ(*numerator) && !COEFF_IS_MPZ(*denominator);
    if (fractions && words && smallWordFraction(shown)) {
        return;
    }
    approximate(0);
    if (fractions && !words && smallFraction(shown)) {
        return;
    }
    roundTo15Digits(shown);
}

void ValueWriter::setFraction(ShownValue& shown, long p, long q) {
    appendNumber(shown.digits, p);
    if (q != 1) {
        shown.shape = ShownValue::Shape::fraction;
        appendNumber(shown.denominator, q);
    }
}

bool ValueWriter::smallWordFraction(ShownValue& shown) {
    const auto a = static_cast<ulong>(std::labs(fmpz_get_si(numerator_)));
    const auto b = static_cast<ulong>(std::labs(fmpz_get_si(denominator_)));
    const ulong common = n_gcd(a, b);
    if (a / common > largestFractionPart || b / common > largestFractionPart) {
        return false;
    }
    setFraction(shown, static_cast<long>(a / common), static_cast<long>(b / common));
    return true;
}

// For longer integers: the last convergent of the continued fraction with both parts within 6
// digits, if it is the value, which it is whenever the value is such a fraction. The convergents
// come from the approximation in double arithmetic, only as a candidate: the bit lengths keep the
// value within 2^±21, and a continued fraction computed with a relative error of 10^-16 agrees
// with the exact one on every convergent with a denominator below 10^8. A candidate close enough
// to the approximation is then compared exactly.
bool ValueWriter::smallFraction(ShownValue& shown) {
    const auto a = static_cast<long>(fmpz_bits(numerator_));
    const auto b = static_cast<long>(fmpz_bits(denominator_));
    if (a - b > fractionBitSpread || b - a > fractionBitSpread) {
        return false;
    }
    const double value = mpfr_get_d(stages_[0].value.get(), MPFR_RNDN);
    double x = value;
    long p = 1; // the last convergent p/q within the limits (1/0 before the first), and the one
    long q = 0; // before it
    long previousP = 0;
    long previousQ = 1;
    // x may come out a hair above a last term of 999999 (1/999999 turns into 999999.0000000001),
    // so the bound is on the next integer; the parts' own limits stop the terms below it.
    while (x < static_cast<double>(largestFractionPart) + 1) {
        const auto term = static_cast<long>(x); // x > 0: truncation is the floor
        const long nextP = term * p + previousP;
        const long nextQ = term * q + previousQ;
        if (nextP > largestFractionPart || nextQ > largestFractionPart) {
            break;
        }
        previousP = std::exchange(p, nextP);
        previousQ = std::exchange(q, nextQ);
        const double rest = x - static_cast<double>(term);
        if (rest == 0) {
            break;
        }
        x = 1 / rest;
    }
    // p/q itself differs from the approximation by a few parts in 10^16; the best fraction of a
    // value that is none lies about 10^-13 away or more, so that rarely needs the exact test.
    if (q == 0 ||
        std::fabs(value - static_cast<double>(p) / static_cast<double>(q)) > 1e-14 * value) {
        return false;
    }
    fmpz_mul_ui(product_.get(), numerator_, static_cast<ulong>(q));
    fmpz_mul_ui(crossProduct_.get(), denominator_, static_cast<ulong>(p));
    if (fmpz_cmpabs(product_.get(), crossProduct_.get()) != 0) {
        return false;
    }
    setFraction(shown, p, q);
    return true;
}

void ValueWriter::roundTo15Digits(ShownValue& shown) {
    std::array<char, longestDigits + 2> text{};
    std::string digits;
    long e = 0;
    for (std::size_t stage = 0; stage < std::size(approximations); ++stage) {
        const Approximation& approximation = approximations[stage];
        if (stage > 0) {
            approximate(stage);
        }
        mpfr_exp_t exponent = 0;
        mpfr_get_str(text.data(), &exponent, 10, static_cast<std::size_t>(approximation.digits),
                     stages_[stage].value.get(), MPFR_RNDN);
        digits.assign(text.data(), shownDigits);
        e = exponent;
        const Tail tail =
            tailOf(std::string_view(text.data() + shownDigits, approximation.digits - shownDigits));
        const bool last = stage + 1 == std::size(approximations);
        if (tail == Tail::decided) {
            shown.approximate = true;
            if (text[shownDigits] >= '5') {
                roundUp(digits, e);
            }
            break;
        }
        if (tail == Tail::nearDecimal && stage == 0) {
            shown.approximate = !isDecimal(digits, e);
            break;
        }
        if (last) {
            shown.approximate = !exactRounding(digits, e);
        }
    }
    stripTrailingZeros(digits);
    shown.powerOfTen = appendDecimalLayout(shown.digits, digits, static_cast<int>(e));
}

// Whether |value| = digits · 10^(e − 15), that is |numerator| · 10^(15 − e) = digits ·
// |denominator|. Most values that come this close to a 15-digit decimal without being one lie a
// tiny amount beside a typed number; the two sides taken modulo a prime tell those apart in a
// pass over each integer. Equal residues are then checked exactly.
bool ValueWriter::isDecimal(const std::string& digits, long e) {
    constexpr ulong prime = (ulong{1} << 61) - 1;
    static const ulong inverse = n_preinvert_limb(prime);
    long whole = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    const auto magnitude = [](const fmpz* value) {
        const ulong residue = fmpz_fdiv_ui(value, prime);
        return fmpz_sgn(value) < 0 && residue != 0 ? prime - residue : residue;
    };
    const long shift = shownDigits - e;
    const ulong power = n_powmod2_preinv(10, shift >= 0 ? shift : -shift, prime, inverse);
    ulong left = magnitude(numerator_);
    ulong right =
        n_mulmod2_preinv(static_cast<ulong>(whole), magnitude(denominator_), prime, inverse);
    (shift >= 0 ? left : right) =
        n_mulmod2_preinv(shift >= 0 ? left : right, power, prime, inverse);
    if (left != right) {
        return false;
    }
    if (decimalDenominator()) {
        return equalsDecimal(digits, e);
    }
    std::string exact = digits;
    long exponent = e;
    return exactRounding(exact, exponent);
}

// Whether the denominator is ±10^k, as in an equation just typed; k goes to decimalPower_.
bool ValueWriter::decimalDenominator() {
    // 10^k has k·log2(10) bits and a little more, so k lies within one of bits·log10(2).
    const auto estimate =
        static_cast<ulong>(static_cast<double>(fmpz_bits(denominator_)) * 0.30103);
    for (ulong k = estimate == 0 ? 0 : estimate - 1; k <= estimate + 1; ++k) {
        if (fmpz_cmpabs(denominator_, tens_(k)) == 0) {
            decimalPower_ = k;
            return true;
        }
    }
    return false;
}

// Over the denominator 10^k, whether |value| = digits · 10^(e − 15): |numerator| is then
// digits · 10^(k + e − 15), one short multiplication to compare.
bool ValueWriter::equalsDecimal(const std::string& digits, long e) {
    long whole = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    const long power = static_cast<long>(decimalPower_) + e - shownDigits;
    fmpz* product = product_.get();
    if (power >= 0) {
        fmpz_mul_si(product, tens_(static_cast<ulong>(power)), whole);
        return fmpz_cmpabs(numerator_, product) == 0;
    }
    fmpz_mul(product, numerator_, tens_(static_cast<ulong>(-power)));
    return fmpz_cmp_ui(product, static_cast<ulong>(whole)) == 0 ||
           fmpz_cmp_si(product, -whole) == 0;
}

// The 15 digits of |value| · 10^(15 − e), rounded half up, exactly, with e corrected where the
// approximation straddled a power of ten. Returns whether they are the value itself.
bool ValueWriter::exactRounding(std::string& digits, long& exponent) {
    fmpz* scaled = product_.get();
    fmpz* quotient = quotient_.get();
    fmpz* remainder = remainder_.get();
    const fmpz* divisor = nullptr;
    for (;;) {
        // Signs and all: the quotient and remainder are taken by magnitude below.
        const long shift = shownDigits - exponent;
        fmpz_mul(scaled, shift >= 0 ? numerator_ : denominator_,
                 tens_(static_cast<ulong>(shift >= 0 ? shift : -shift)));
        const fmpz* dividend = shift >= 0 ? scaled : numerator_;
        divisor = shift >= 0 ? denominator_ : scaled;
        fmpz_tdiv_qr(quotient, remainder, dividend, divisor);
        digits.clear();
        appendNumber(digits, std::labs(fmpz_get_si(quotient))); // below 10^16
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
    if (fmpz_cmpabs(remainder, divisor) >= 0) {
        roundUp(digits, exponent);
    }
    return exact;
}

ShownValue showValue(const Rational& value, ValueStyle style) {
    ValueWriter writer(style);
    return writer(RationalAccess::numerator(value), RationalAccess::denominator(value));
}

} // namespace engine::steps
