#pragma once

// How large a system may be: the counters' ranges, the loader's and the paste's refusals and the
// sheet's largest size all follow from these.

#include <cstdint>

namespace engine {

inline constexpr std::int32_t fewestEquations = 2;
inline constexpr std::int32_t mostEquations = 20;
inline constexpr std::int32_t fewestVariables = 2;
inline constexpr std::int32_t mostVariables = 20;

// Every sheet index is kept in 8 bits: the right-hand side column follows the last variable and
// the header row precedes the first equation.
static_assert(mostEquations + 1 <= UINT8_MAX && mostVariables + 1 <= UINT8_MAX);

} // namespace engine
