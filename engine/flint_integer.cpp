/*
 * Returns 10^k: below kept, from a cache grown one power at a time; beyond it, computed afresh
 * into one reused integer.
 */
#include "engine/flint_integer.h"

namespace engine {

const fmpz* PowersOfTen::operator()(ulong k) {
    if (k >= kept) {
        fmpz_set_ui(beyond_.get(), 10);
        fmpz_pow_ui(beyond_.get(), beyond_.get(), k);
        return beyond_.get();
    }
    // Asking first for 10^5 fills in 10^0 through 10^5.
    while (powers_.size() <= k) {
        FlintInteger next;
        if (powers_.empty()) {
            fmpz_one(next.get());
        } else {
            fmpz_mul_ui(next.get(), powers_.back().get(), 10);
        }
        powers_.push_back(std::move(next));
    }
    return powers_[k].get();
}

} // namespace engine
