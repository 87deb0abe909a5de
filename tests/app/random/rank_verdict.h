#pragma once

// A system's verdict from ranks alone, for systems too large for the exact reference: the
// coefficients' rank and the augmented rows' rank over the rationals that the doubles' shortest
// decimals stand for. Each row is scaled by a power of ten to whole numbers, which keeps its
// rank, and the ranks are taken modulo a few primes near 2^32; a rank modulo a prime is never
// above the rational one, and falls below it only when the prime divides every largest nonzero
// minor, so the largest over the primes is the rational rank unless all of them do.

#include "support/systems.h"

#include <vector>

namespace random_commands {

using Values = std::vector<std::vector<double>>; // augmented rows, right-hand side last

engine::testing::Verdict verdictByRanks(const Values& values);

} // namespace random_commands
