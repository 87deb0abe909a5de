/*
 * Implements the shrinking. split cuts the list into ordered parts, and without joins every part
 * but one. shrinkToMinimal tries each part and then each complement, keeping the first one that
 * still fails and setting the next number of parts from which kind succeeded.
 */
#include "shrinking.h"

#include <algorithm>

namespace random_commands {

namespace {

// The list cut into parts of nearly equal length, in order.
std::vector<Positions> split(const Positions& list, std::size_t parts) {
    // Each part takes the remaining length divided by the parts still to make, so longer parts
    // come last: 5 into 2 gives 2 then 3.
    std::vector<Positions> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts; ++i) {
        const std::size_t end = start + (list.size() - start) / (parts - i);
        result.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(start),
                            list.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    return result;
}

Positions without(const std::vector<Positions>& parts, std::size_t left) {
    Positions rest;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i != left) {
            rest.insert(rest.end(), parts[i].begin(), parts[i].end());
        }
    }
    return rest;
}

} // namespace

Shrunk shrinkToMinimal(Positions failing, const std::function<bool(const Positions&)>& fails,
                       std::chrono::steady_clock::time_point deadline) {
    // A failing part resets parts to 2, a failing complement lowers it by one but not below 2, and
    // a round with no success doubles it, up to the list's length.
    std::size_t parts = 2;
    while (failing.size() >= 2) {
        // The deadline is only checked between rounds, so one round's calls to fails can run past
        // it.
        if (std::chrono::steady_clock::now() > deadline) {
            return {failing, false};
        }
        const std::vector<Positions> pieces = split(failing, parts);
        bool reduced = false;
        for (std::size_t i = 0; i < pieces.size() && !reduced; ++i) {
            // With two pieces, each piece is the other's complement, so the second loop tries
            // them.
            if (pieces.size() > 2 && fails(pieces[i])) {
                failing = pieces[i];
                parts = 2;
                reduced = true;
            }
        }
        for (std::size_t i = 0; i < pieces.size() && !reduced; ++i) {
            const Positions rest = without(pieces, i);
            if (fails(rest)) {
                failing = rest;
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
            }
        }
        if (!reduced) {
            // Every list without one element has been tried once the parts are single elements.
            if (parts >= failing.size()) {
                break;
            }
            parts = std::min(parts * 2, failing.size());
        }
    }
    return {failing, true};
}

} // namespace random_commands
