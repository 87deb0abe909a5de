#include "engine/rational.h"

#include "engine/rational_access.h"

#include <flint/fmpq.h>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

using Access = RationalAccess;

} // namespace

Rational::Rational(long numerator, long denominator) : numerator_(0), denominator_(1) {
    if (denominator == 0) {
        throw std::invalid_argument("a rational with denominator 0");
    }
    fmpz_set_si(&numerator_, numerator);
    fmpz_set_si(&denominator_, denominator);
    _fmpq_canonicalise(&numerator_, &denominator_);
}

Rational::~Rational() {
    fmpz_clear(&numerator_);
    fmpz_clear(&denominator_);
}

Rational::Rational(const Rational& other) {
    fmpz_init_set(&numerator_, &other.numerator_);
    fmpz_init_set(&denominator_, &other.denominator_);
}

Rational& Rational::operator=(const Rational& other) {
    fmpz_set(&numerator_, &other.numerator_);
    fmpz_set(&denominator_, &other.denominator_);
    return *this;
}

// A moved-from rational reads as zero: it takes the 0/1 of a default one in exchange.
Rational::Rational(Rational&& other) noexcept {
    fmpz_swap(&numerator_, &other.numerator_);
    fmpz_swap(&denominator_, &other.denominator_);
}

Rational& Rational::operator=(Rational&& other) noexcept {
    fmpz_swap(&numerator_, &other.numerator_);
    fmpz_swap(&denominator_, &other.denominator_);
    return *this;
}

int Rational::sign() const {
    return fmpz_sgn(&numerator_);
}

bool Rational::isInteger() const {
    return fmpz_is_one(&denominator_) != 0;
}

std::string Rational::toString() const {
    const std::unique_ptr<char, void (*)(void*)> numerator(fmpz_get_str(nullptr, 10, &numerator_),
                                                           flint_free);
    std::string text(numerator.get());
    if (!isInteger()) {
        const std::unique_ptr<char, void (*)(void*)> denominator(
            fmpz_get_str(nullptr, 10, &denominator_), flint_free);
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

Rational Rational::operator-() const {
    Rational r(*this);
    fmpz_neg(&r.numerator_, &r.numerator_);
    return r;
}

Rational operator+(const Rational& a, const Rational& b) {
    Rational r;
    _fmpq_add(&r.numerator_, &r.denominator_, &a.numerator_, &a.denominator_, &b.numerator_,
              &b.denominator_);
    return r;
}

Rational operator-(const Rational& a, const Rational& b) {
    Rational r;
    _fmpq_sub(&r.numerator_, &r.denominator_, &a.numerator_, &a.denominator_, &b.numerator_,
              &b.denominator_);
    return r;
}

Rational operator*(const Rational& a, const Rational& b) {
    Rational r;
    _fmpq_mul(&r.numerator_, &r.denominator_, &a.numerator_, &a.denominator_, &b.numerator_,
              &b.denominator_);
    return r;
}

Rational operator/(const Rational& a, const Rational& b) {
    if (b.isZero()) {
        throw std::domain_error("division of a rational by zero");
    }
    Rational r;
    _fmpq_div(&r.numerator_, &r.denominator_, &a.numerator_, &a.denominator_, &b.numerator_,
              &b.denominator_);
    return r;
}

bool operator==(const Rational& a, const Rational& b) {
    return fmpz_equal(&a.numerator_, &b.numerator_) != 0 &&
           fmpz_equal(&a.denominator_, &b.denominator_) != 0;
}

std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
    const int c = _fmpq_cmp(&a.numerator_, &a.denominator_, &b.numerator_, &b.denominator_);
    return c < 0   ? std::strong_ordering::less
           : c > 0 ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
}

} // namespace engine
