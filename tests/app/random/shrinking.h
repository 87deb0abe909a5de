#pragma once

// Shrinks a failing list by delta debugging (Zeller's ddmin): try ever smaller parts of it and
// the rest beside each part, keep whatever still fails, and end when no single element can be
// left out without the failure going away (1-minimal). The list is of positions into the
// caller's commands; the order is kept throughout.

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace random_commands {

using Positions = std::vector<std::size_t>;

struct Shrunk {
    Positions kept;
    bool minimal = false; // false when the deadline came first
};

Shrunk shrinkToMinimal(Positions failing, const std::function<bool(const Positions&)>& fails,
                       std::chrono::steady_clock::time_point deadline);

} // namespace random_commands
