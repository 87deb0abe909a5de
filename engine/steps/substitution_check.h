#pragma once

// The answer put back into the typed equations, worked out exactly: the particular solution into
// each equation, and each direction of the solutions into the equations with b = 0. Internal to
// the engine: the worked elimination keeps what fails (WorkedElimination::failedChecks), which is
// nothing while the elimination is right.

#include "engine/steps/worked_elimination.h"

#include <vector>

namespace engine::steps {

std::vector<FailedCheck> failedChecksOf(const WorkedElimination& worked);

} // namespace engine::steps
