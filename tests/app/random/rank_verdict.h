#pragma once

// A system's verdict from ranks alone, for systems too large for the exact reference: the
// coefficients' rank and the augmented rows' rank over the rationals the cells stand for, each a
// double's shortest decimal or a typed fraction of two of them ("1e+00/3e+00"). The ranks are
// taken modulo a few primes near 2^32, each entry there its numerator times the inverse of its
// denominator; a rank modulo a prime that divides no denominator is never above the rational
// one, and falls below it only when the prime divides every largest nonzero minor, so the largest
// over the primes is the rational rank unless all of them do.

#include "support/systems.h"

namespace random_commands {

engine::testing::Verdict verdictByRanks(const engine::testing::Texts& exact);

} // namespace random_commands
