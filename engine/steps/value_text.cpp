#include "engine/steps/value_text.h"

#include "engine/number_text.h"
#include "engine/rational_access.h"
#include "engine/steps/value_text_exact.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <flint/ulong_extras.h>
#include <optional>
#include <string>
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
// p/q is shown as a fraction whatever the decimal would read when both have at most 6 digits,
// and beyond that when its text is no longer than the decimal's.
constexpr ulong largestFractionPart = 999'999;

// ISO C++ has no 128-bit integer; GCC and Clang do, and the searches below need one for a
// product of two words.
__extension__ using Wide = unsigned __int128;

// A fraction as short as any decimal of 15 digits has at most 20 digits in its two parts, so
// each part lies below 10^19 and fits a word; its value then lies within 2^±64.
constexpr ulong partLimit = 10'000'000'000'000'000'000UL;
constexpr std::array<ulong, 20> powersOfTen = [] {
    std::array<ulong, 20> powers{};
    ulong power = 1;
    for (ulong& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();
static_assert(powersOfTen.back() == partLimit);

std::size_t digitCount(ulong value) {
    // bit width · log10(2), which is the count of digits or one less.
    const auto estimate = (static_cast<std::size_t>(std::bit_width(value | 1)) * 1233) >> 12;
    return estimate + (value >= powersOfTen[estimate] ? 1 : 0);
}

// The characters of a decimal's digits (with the separator) and of its power of ten ("E−7");
// the sign and the ≈ are left out, since a fraction in its place would carry the same sign.
std::size_t decimalLength(std::size_t laidOut, std::optional<int> powerOfTen) {
    if (!powerOfTen) {
        return laidOut;
    }
    const int power = *powerOfTen;
    return laidOut + 1 + (power < 0 ? 1 : 0) +
           digitCount(static_cast<ulong>(power < 0 ? -power : power));
}

// Binary exponents E of the values in [2^(E−1), 2^E) that may equal a fraction of that length
// with a denominator beyond 1.
constexpr long lowestBinaryExponent = -63;
constexpr long highestBinaryExponent = 63;

// For each such E, the most digits that p and q of a fraction may have together to be as short
// as the longest decimal of 15 digits a value of that size can have. The value lies within
// 2^-62 of the range, relative to it; just below 2^(E−1) it could only be 2^0 = 1, which its
// 15 digits round up to, and just below 2^E it may round up to a power of ten.
int digitBudget(long binaryExponent) {
    static const auto budgets = [] {
        std::array<int, highestBinaryExponent - lowestBinaryExponent + 1> table{};
        const auto decimalExponentOf = [](double x) {
            return static_cast<int>(std::floor(std::log10(x))) + 1; // x in [10^(e−1), 10^e)
        };
        std::string laidOut;
        for (long e = lowestBinaryExponent; e <= highestBinaryExponent; ++e) {
            const int lowest = decimalExponentOf(std::ldexp(1.0, static_cast<int>(e - 1)));
            const int highest = decimalExponentOf(std::ldexp(1.0 + 0x1p-49, static_cast<int>(e)));
            std::size_t longest = 0;
            for (int decimalExponent = lowest; decimalExponent <= highest; ++decimalExponent) {
                laidOut.clear();
                const std::optional<int> power =
                    appendDecimalLayout(laidOut, "123456789012345", decimalExponent);
                longest = std::max(longest, decimalLength(laidOut.size(), power));
            }
            table[static_cast<std::size_t>(e - lowestBinaryExponent)] =
                std::min(static_cast<int>(longest) - 1, static_cast<int>(powersOfTen.size()) - 1);
        }
        return table;
    }();
    return budgets[static_cast<std::size_t>(binaryExponent - lowestBinaryExponent)];
}

using Fraction = ValueWriter::Fraction;

// A fraction with at most `budget` digits in p and q together has p·q < 10^budget; the search
// takes that bound, a step looser than the digits at most, and the texts are compared at the end.
bool mayFit(const Fraction& fraction, ulong productLimit) {
    return Wide{fraction.p} * fraction.q < productLimit;
}

// Two neighbours in the Stern–Brocot tree, p·q' − p'·q = ±1, with an approximation m / 2^s
// strictly between them or equal to `last`, and the distance of each from it in units of 2^-s,
// |q·m − p·2^s|. Every fraction strictly between two neighbours has parts at least those of
// their mediant.
// The distances are words for a 64-bit approximation, 128-bit integers for a finer one.
template <typename Distance> struct BracketOf {
    Fraction previous;
    Fraction last;
    Distance previousDistance = 0;
    Distance lastDistance = 0;
    bool aboveLast = true; // the approximation lies above `last`
};
using Bracket = BracketOf<ulong>;

// j·last + previous; false when a part passes a word.
template <typename Bracket> bool stepOf(const Bracket& bracket, ulong j, Fraction& step) {
    return !__builtin_mul_overflow(j, bracket.last.p, &step.p) &&
           !__builtin_add_overflow(step.p, bracket.previous.p, &step.p) &&
           !__builtin_mul_overflow(j, bracket.last.q, &step.q) &&
           !__builtin_add_overflow(step.q, bracket.previous.q, &step.q);
}

// The bracket of the first convergents: the integer part and 1/0 from 1 up, 0/1 and 1/a below.
// False when a = ⌊2^s / m⌋ is 10^budget or more: a fraction p/q of the value then has
// q ≥ p·a·(1 − 2^-62), more than the budget leaves for q.
bool startBracket(ulong mantissa, long shift, ulong productLimit, Bracket& bracket) {
    if (shift < 64) {
        const ulong one = ulong{1} << shift;
        bracket = {{1, 0}, {mantissa >> shift, 1}, one, mantissa & (one - 1), true};
        return true;
    }
    const Wide power = Wide{1} << shift;
    const Wide term = power / mantissa;
    if (term >= productLimit) {
        return false;
    }
    const auto q = static_cast<ulong>(term);
    bracket = {{0, 1}, {1, q}, mantissa, static_cast<ulong>(power - term * mantissa), false};
    return true;
}

// Of the fractions j·last + previous, j from 0 (`previous`, which may fit) up to `term` (which
// does not), the last that may fit.
template <typename Bracket>
ulong largestFittingStep(const Bracket& bracket, ulong term, ulong productLimit) {
    ulong fitting = 0;
    ulong tooLong = term;
    while (tooLong - fitting > 1) {
        const ulong j = fitting + (tooLong - fitting) / 2;
        Fraction step;
        const bool fit = stepOf(bracket, j, step) && mayFit(step, productLimit);
        (fit ? fitting : tooLong) = j;
    }
    return fitting;
}

// The continued fraction of the approximation, exactly in integers (Euclid's algorithm on the
// distances), until the next convergent is too long. A last term that overshoots is taken only
// as far as its fractions may fit, which leaves a bracket whose mediant is too long: no fraction
// strictly inside can then be short enough, and both ends keep parts below 10^19.
template <typename Distance> void narrowBracket(ulong productLimit, BracketOf<Distance>& bracket) {
    while (bracket.lastDistance != 0) {
        const Distance quotient = bracket.previousDistance / bracket.lastDistance;
        const Distance rest = bracket.previousDistance % bracket.lastDistance;
        // A term beyond a word overshoots any fraction that fits.
        const ulong term = quotient > ~ulong{0} ? ~ulong{0} : static_cast<ulong>(quotient);
        Fraction next;
        if (!stepOf(bracket, term, next) || !mayFit(next, productLimit)) {
            const ulong j = largestFittingStep(bracket, term, productLimit);
            bracket.previous = {j * bracket.last.p + bracket.previous.p,
                                j * bracket.last.q + bracket.previous.q};
            bracket.previousDistance -= j * bracket.lastDistance;
            return;
        }
        bracket.previous = std::exchange(bracket.last, next);
        bracket.previousDistance = std::exchange(bracket.lastDistance, rest);
        bracket.aboveLast = !bracket.aboveLast;
    }
}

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
static_assert(approximations[0].bits == 64 && approximations[1].bits == 128 && GMP_NUMB_BITS == 64,
              "the fraction searches read the approximations as one word and as two");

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
    Fraction fraction;
    bool isFraction = fractions && words;
    if (isFraction) {
        wordFraction(fraction);
    }
    const auto small = [&fraction] {
        return fraction.p <= largestFractionPart && fraction.q <= largestFractionPart;
    };
    if (!isFraction || !small()) {
        approximate(0);
        isFraction = isFraction || (fractions && !words && shortFraction(fraction));
    }
    if (isFraction && small()) {
        setFraction(shown, fraction);
        return;
    }
    roundTo15Digits(shown);
    // A longer fraction only where it is as short as the decimal: 1/6000000, not 1234567/10000000.
    if (isFraction && fraction.q != 1 &&
        digitCount(fraction.p) + 1 + digitCount(fraction.q) <=
            decimalLength(shown.digits.size(), shown.powerOfTen)) {
        shown.approximate = false;
        shown.digits.clear();
        shown.powerOfTen.reset();
        setFraction(shown, fraction);
    }
}

void ValueWriter::setFraction(ShownValue& shown, const Fraction& fraction) {
    appendNumber(shown.digits, static_cast<long>(fraction.p));
    if (fraction.q != 1) {
        shown.shape = ShownValue::Shape::fraction;
        appendNumber(shown.denominator, static_cast<long>(fraction.q));
    }
}

// One-word integers, below 2^62, in lowest terms at once.
void ValueWriter::wordFraction(Fraction& fraction) const {
    const auto a = static_cast<ulong>(std::labs(fmpz_get_si(numerator_)));
    const auto b = static_cast<ulong>(std::labs(fmpz_get_si(denominator_)));
    const ulong common = n_gcd(a, b);
    fraction = {a / common, b / common};
}

// For longer integers: the fraction whose text may be as short as the decimal's, if the value is
// one. The continued fraction of the coarse approximation m·2^-s (m of 64 bits, within 2^-62 of
// the value relative to it) is run exactly in integers until no fraction inside its bracket is
// short enough; the value then lies strictly inside, and so is none, or on an end, unless it
// lies within the approximation's error of an end. Only there is it compared exactly, and only
// when it lies beyond a long end is it put in lowest terms.
bool ValueWriter::shortFraction(Fraction& fraction) {
    const mpfr_ptr value = stages_[0].value.get();
    const long exponent = mpfr_get_exp(value);
    if (exponent < lowestBinaryExponent || exponent > highestBinaryExponent) {
        return false;
    }
    const ulong productLimit = powersOfTen[static_cast<std::size_t>(digitBudget(exponent))];
    const long shift = 64 - exponent;
    // The one limb of 64 bits, its top bit set: value = mantissa · 2^-shift.
    const ulong mantissa = *static_cast<const mp_limb_t*>(mpfr_custom_get_significand(value));
    Bracket bracket;
    if (!startBracket(mantissa, shift, productLimit, bracket)) {
        return false;
    }
    narrowBracket(productLimit, bracket);
    const Side last = sideOf(bracket.last, bracket.lastDistance, bracket.aboveLast, mantissa);
    Side previous = Side::approximation;
    if (last == Side::approximation) {
        previous = sideOf(bracket.previous, bracket.previousDistance, !bracket.aboveLast, mantissa);
    }
    if (last == Side::across || previous == Side::across) {
        // The value then lies within 2^-61 of that end p/q, relative to it, without being it. A
        // fraction p'/q' of it lies at least 1/(q·q') from p/q, so p'·q' > 2^122 / (p·q) nearly:
        // too long unless p·q is large.
        const Fraction& end = last == Side::across ? bracket.last : bracket.previous;
        if (Wide{end.p} * end.q < (Wide{1} << 121) / productLimit) {
            return false;
        }
        return fineShortFraction(fraction, productLimit);
    }
    fraction = last == Side::equal ? bracket.last : bracket.previous;
    return last == Side::equal || previous == Side::equal;
}

// The same search on the fine approximation of the value, or of its reciprocal below 1, so that
// its bits lie within one 128-bit integer m (value = m · 2^-s, s < 128, within 2^-124 relative
// to it after its three roundings and the reciprocal's). It leaves no doubt for a fraction as
// short as a decimal unless the value lies within 2^-124 of an end, which a gcd then settles.
bool ValueWriter::fineShortFraction(Fraction& fraction, ulong productLimit) {
    approximate(1);
    const mpfr_ptr value = stages_[1].value.get(); // made anew whenever it is needed again
    const bool reciprocal = mpfr_cmp_ui(value, 1) < 0;
    if (reciprocal) {
        mpfr_ui_div(value, 1, value, MPFR_RNDN);
    }
    const long exponent = mpfr_get_exp(value); // from 1 up
    if (exponent > 64) {
        return false; // a denominator beyond a word
    }
    const auto* limbs = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(value));
    const Wide mantissa = (Wide{limbs[1]} << 64) | limbs[0];
    const long shift = 128 - exponent;
    const Wide one = Wide{1} << shift;
    BracketOf<Wide> bracket{
        {1, 0}, {static_cast<ulong>(mantissa >> shift), 1}, one, mantissa & (one - 1), true};
    narrowBracket(productLimit, bracket);
    const auto side = [&](const Fraction& end, Wide distance, bool above) {
        if (end.q == 0 || distance > Wide{16} * end.q) { // m · q · 2^-124 < 16·q
            return Side::approximation;
        }
        const int comparison = compareExactly(reciprocal ? Fraction{end.q, end.p} : end);
        return comparison == 0                                              ? Side::equal
               : distance != 0 && ((comparison > 0) != reciprocal) == above ? Side::approximation
                                                                            : Side::across;
    };
    const Side last = side(bracket.last, bracket.lastDistance, bracket.aboveLast);
    const Side previous = last == Side::approximation
                              ? side(bracket.previous, bracket.previousDistance, !bracket.aboveLast)
                              : Side::approximation;
    if (last == Side::across || previous == Side::across) {
        return reducedFraction(fraction);
    }
    const Fraction& end = last == Side::equal ? bracket.last : bracket.previous;
    fraction = reciprocal ? Fraction{end.q, end.p} : end;
    return last == Side::equal || previous == Side::equal;
}

// The approximation lies `distance` · 2^-s from p/q, on the side `approximationAbove` tells
// (when not on it); the value lies on the same side when that distance exceeds the error bound
// 2^-62 · m · q · 2^-s, and is compared exactly otherwise.
ValueWriter::Side ValueWriter::sideOf(const Fraction& fraction, ulong distance,
                                      bool approximationAbove, ulong mantissa) {
    if (fraction.q == 0 || Wide{distance} > ((Wide{mantissa} * fraction.q) >> 62)) {
        return Side::approximation;
    }
    const int comparison = compareExactly(fraction);
    if (comparison == 0) {
        return Side::equal;
    }
    return distance != 0 && (comparison > 0) == approximationAbove ? Side::approximation
                                                                   : Side::across;
}

// The sign of |value| − p/q.
int ValueWriter::compareExactly(const Fraction& fraction) {
    fmpz_mul_ui(product_.get(), numerator_, fraction.q);
    fmpz_mul_ui(crossProduct_.get(), denominator_, fraction.p);
    return fmpz_cmpabs(product_.get(), crossProduct_.get());
}

// The value in lowest terms by a greatest common divisor, where the bracket could not decide.
bool ValueWriter::reducedFraction(Fraction& fraction) {
    fmpz* common = quotient_.get();
    fmpz_gcd(common, numerator_, denominator_);
    fmpz_divexact(product_.get(), numerator_, common);
    fmpz_divexact(crossProduct_.get(), denominator_, common);
    fmpz_abs(product_.get(), product_.get());
    fmpz_abs(crossProduct_.get(), crossProduct_.get());
    if (!fmpz_abs_fits_ui(product_.get()) || !fmpz_abs_fits_ui(crossProduct_.get())) {
        return false;
    }
    fraction = {fmpz_get_ui(product_.get()), fmpz_get_ui(crossProduct_.get())};
    return fraction.p < partLimit && fraction.q < partLimit;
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
