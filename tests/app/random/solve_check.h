#pragma once

// What "Solve the system" must leave, worked out by the test from the window before it. The
// counts are the counters' as a read takes them; a cell that is not a number stops the Solve
// with its error box and changes nothing. Otherwise the system's doubles stand for their
// shortest decimals, and a typed fraction for the exact quotient of its sides' decimals, which
// the test solves itself: exactly, with the reference solver, for systems up to 8 by 8 with
// every magnitude within 1E-20 .. 1E20, so that each takes milliseconds; for larger ones only the
// verdict, from the ranks modulo a few primes.

#include "command_run.h"

namespace random_commands {

void checkSolve(CommandRun& run, const Act& act);

} // namespace random_commands
