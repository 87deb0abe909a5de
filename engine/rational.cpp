/*
 * Implements Rational and UnreducedFraction over FLINT fmpz integers held in IntegerPair, which
 * alone copies, swaps and clears them. Each Rational made here ends in lowest terms with a
 * positive denominator. The long constructor and canonicalRational call _fmpq_canonicalise, the
 * arithmetic uses the _fmpq functions on canonical operands, and negation flips only the
 * numerator. UnreducedFraction keeps its pair as given until reduced().
 */
#include "engine/rational.h"

#include "engine/rational_access.h"

#include <flint/fmpq.h>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

using Access = RationalAccess;

// Both long constructors refuse a zero denominator before any digit is set, each with its own
// message.
void requireDenominator(long denominator, const char* what) {
    if (denominator == 0) {
        throw std::invalid_argument(what);
    }
}

} // namespace

// Moved-from pairs are cleared too; a moved-from constructed pair holds the 0/1 it received in the
// swap.
IntegerPair::~IntegerPair() {
    fmpz_clear(&numerator_);
    fmpz_clear(&denominator_);
}

// The members already hold 0 and 1 from their initialisers, so fmpz_set overwrites valid integers
// and copies the digits.
IntegerPair::IntegerPair(const IntegerPair& other) {
    fmpz_set(&numerator_, &other.numerator_);
    fmpz_set(&denominator_, &other.denominator_);
}

IntegerPair& IntegerPair::operator=(const IntegerPair& other) {
    fmpz_set(&numerator_, &other.numerator_);
    fmpz_set(&denominator_, &other.denominator_);
    return *this;
}

// A moved-from pair reads 0/1: it takes the 0/1 of a default one in exchange.
IntegerPair::IntegerPair(IntegerPair&& other) noexcept {
    fmpz_swap(&numerator_, &other.numerator_);
    fmpz_swap(&denominator_, &other.denominator_);
}

// Assignment swaps as well, so the source is left holding this pair's former value, which its own
// destructor frees.
IntegerPair& IntegerPair::operator=(IntegerPair&& other) noexcept {
    fmpz_swap(&numerator_, &other.numerator_);
    fmpz_swap(&denominator_, &other.denominator_);
    return *this;
}

// Rational(2, -4) sets 2 and −4, then _fmpq_canonicalise divides both by their gcd and moves the
// sign to the numerator: −1/2.
Rational::Rational(long numerator, long denominator) {
    requireDenominator(denominator, "a rational with denominator 0");
    fmpz_set_si(parts_.numerator(), numerator);
    fmpz_set_si(parts_.denominator(), denominator);
    _fmpq_canonicalise(parts_.numerator(), parts_.denominator());
}

int Rational::sign() const {
    return fmpz_sgn(parts_.numerator());
}

bool Rational::isInteger() const {
    return fmpz_is_one(parts_.denominator()) != 0;
}

std::string Rational::toString() const {
    // A null buffer makes fmpz_get_str allocate the text, and the unique_ptr returns it to
    // flint_free even if the append throws.
    const std::unique_ptr<char, void (*)(void*)> numerator(
        fmpz_get_str(nullptr, 10, parts_.numerator()), flint_free);
    std::string text(numerator.get());
    if (!isInteger()) {
        const std::unique_ptr<char, void (*)(void*)> denominator(
            fmpz_get_str(nullptr, 10, parts_.denominator()), flint_free);
        text += '/';
        text += denominator.get();
    }
    return text;
}

Rational canonicalRational(const fmpz* numerator, const fmpz* denominator) {
    if (fmpz_is_zero(denominator)) {
        throw std::invalid_argument("a rational with denominator 0");
    }
    Rational r;
    fmpz_set(Access::numerator(r), numerator);
    fmpz_set(Access::denominator(r), denominator);
    _fmpq_canonicalise(Access::numerator(r), Access::denominator(r));
    return r;
}

// Flipping the numerator's sign keeps lowest terms and a positive denominator, so no
// canonicalising is needed.
Rational Rational::operator-() const {
    Rational r(*this);
    fmpz_neg(r.parts_.numerator(), r.parts_.numerator());
    return r;
}

Rational operator+(const Rational& a, const Rational& b) {
    Rational r;
    _fmpq_add(Access::numerator(r), Access::denominator(r), Access::numerator(a),
              Access::denominator(a), Access::numerator(b), Access::denominator(b));
    return r;
}

Rational operator-(const Rational& a, const Rational& b) {
    Rational r;
    _fmpq_sub(Access::numerator(r), Access::denominator(r), Access::numerator(a),
              Access::denominator(a), Access::numerator(b), Access::denominator(b));
    return r;
}

Rational operator*(const Rational& a, const Rational& b) {
    Rational r;
    _fmpq_mul(Access::numerator(r), Access::denominator(r), Access::numerator(a),
              Access::denominator(a), Access::numerator(b), Access::denominator(b));
    return r;
}

Rational operator/(const Rational& a, const Rational& b) {
    if (b.isZero()) {
        throw std::domain_error("division of a rational by zero");
    }
    Rational r;
    _fmpq_div(Access::numerator(r), Access::denominator(r), Access::numerator(a),
              Access::denominator(a), Access::numerator(b), Access::denominator(b));
    return r;
}

// This field-by-field test holds only because both operands are canonical, so 2/4 never appears
// beside 1/2.
bool operator==(const Rational& a, const Rational& b) {
    return fmpz_equal(Access::numerator(a), Access::numerator(b)) != 0 &&
           fmpz_equal(Access::denominator(a), Access::denominator(b)) != 0;
}

std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
    const int c = _fmpq_cmp(Access::numerator(a), Access::denominator(a), Access::numerator(b),
                            Access::denominator(b));
    return c < 0   ? std::strong_ordering::less
           : c > 0 ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
}

// Unlike Rational(long, long), the digits are kept as given: UnreducedFraction(2, -4) stays 2/−4
// until reduced() gives −1/2.
UnreducedFraction::UnreducedFraction(long numerator, long denominator) {
    requireDenominator(denominator, "a fraction with denominator 0");
    fmpz_set_si(parts_.numerator(), numerator);
    fmpz_set_si(parts_.denominator(), denominator);
}

Rational UnreducedFraction::reduced() const {
    return canonicalRational(parts_.numerator(), parts_.denominator());
}

UnreducedFraction unreducedFraction(const fmpz* numerator, const fmpz* denominator) {
    if (fmpz_is_zero(denominator)) {
        throw std::invalid_argument("a fraction with denominator 0");
    }
    UnreducedFraction f;
    fmpz_set(Access::numerator(f), numerator);
    fmpz_set(Access::denominator(f), denominator);
    return f;
}

} // namespace engine
