#pragma once

// The exact-number core's FLINT integers, for the engine's own sources (it shows FLINT): one
// integer that frees itself, a row of them side by side, and the powers of ten, each computed
// once. Every exact computation of the engine holds its integers in these, never frees one by
// hand, and takes its powers of ten from PowersOfTen.

#include <cstddef>
#include <deque>
#include <flint/fmpz.h>
#include <type_traits>
#include <vector>

namespace engine {

// FLINT's integer is one machine word, a small value or a tagged pointer to a GMP integer, and a
// zero word is a valid zero: rational.h holds them as plain words on that ground.
static_assert(std::is_same_v<fmpz, long>, "FLINT integers are machine words");

class FlintInteger {
public:
    FlintInteger() = default; // zero
    explicit FlintInteger(const fmpz* value) { fmpz_set(&value_, value); }
    ~FlintInteger() { fmpz_clear(&value_); }
    FlintInteger(const FlintInteger& other) { fmpz_set(&value_, &other.value_); }
    FlintInteger& operator=(const FlintInteger& other) {
        fmpz_set(&value_, &other.value_);
        return *this;
    }
    // A moved-from integer stays valid: zero after a move construction, the other's old value
    // after a move assignment.
    FlintInteger(FlintInteger&& other) noexcept { fmpz_swap(&value_, &other.value_); }
    FlintInteger& operator=(FlintInteger&& other) noexcept {
        fmpz_swap(&value_, &other.value_);
        return *this;
    }

    fmpz* get() { return &value_; }
    const fmpz* get() const { return &value_; }

private:
    fmpz value_ = 0;
};

// `count` integers next to each other, all zero at first: the layout FLINT's vector functions and
// readEquation write. Moves, never copies.
class FlintIntegers {
public:
    explicit FlintIntegers(std::size_t count) : values_(count, 0) {}
    ~FlintIntegers() {
        for (fmpz& value : values_) {
            fmpz_clear(&value);
        }
    }
    FlintIntegers(const FlintIntegers&) = delete;
    FlintIntegers& operator=(const FlintIntegers&) = delete;
    // A moved-from vector is empty, so the destructor then frees nothing twice.
    FlintIntegers(FlintIntegers&&) noexcept = default;
    FlintIntegers& operator=(FlintIntegers&& other) noexcept {
        values_.swap(other.values_);
        return *this;
    }

    std::size_t size() const { return values_.size(); }
    fmpz* data() { return values_.data(); }
    const fmpz* data() const { return values_.data(); }
    fmpz* operator[](std::size_t i) { return &values_[i]; }
    const fmpz* operator[](std::size_t i) const { return &values_[i]; }

private:
    std::vector<fmpz> values_;
};

// 10^k. The powers below 10^kept are computed once, when first asked for, and stay valid while
// the cache lives; a larger one is computed anew into the cache's own integer and is valid until
// the next call.
class PowersOfTen {
public:
    // Past the difference of any two decimal exponents of doubles (10^308 and 10^-340 with the
    // digits), so reading a typed system never computes one anew.
    static constexpr ulong kept = 700;

    const fmpz* operator()(ulong k);

private:
    std::deque<FlintInteger> powers_; // 10^0, 10^1, …: a deque keeps earlier ones in place
    FlintInteger beyond_;
};

} // namespace engine
