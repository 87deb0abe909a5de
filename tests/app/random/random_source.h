#pragma once

// The random numbers behind the commands. mt19937_64's sequence is fixed by the standard and the
// draws below use only its raw output, so a seed gives the same commands on every machine.

#include <cstddef>
#include <cstdint>
#include <random>

namespace random_commands {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // A whole number from low to high, both included.
    int between(int low, int high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1U;
        return low + static_cast<int>(engine_() % span);
    }
    bool percent(int chance) { return between(1, 100) <= chance; }

    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(N) - 1))];
    }

private:
    std::mt19937_64 engine_;
};

} // namespace random_commands
