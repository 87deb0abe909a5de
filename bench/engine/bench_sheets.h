#pragma once

// The three kinds of sheets that the elimination benchmarks rotate through, several systems of
// each, as cell texts.

#include "engine/equation_model.h"

#include <string>
#include <vector>

namespace bench {

enum class SheetKind {
    smallNumbers, // integers below 100 and short decimals, as people type them
    digits15,     // 15 significant digits, as the program writes results back
    exponents300, // 15 significant digits times 10^e, e anywhere in -300 .. 300: the worst case
};

inline constexpr SheetKind sheetKinds[] = {SheetKind::smallNumbers, SheetKind::digits15,
                                           SheetKind::exponents300};

// "small", "digits15" or "exp300", for benchmark names.
const char* nameOf(SheetKind kind);

using SheetTexts = std::vector<std::vector<std::string>>; // [equation][column], b last

// `count` different systems of n equations in n variables, each with one solution whose values
// are all within the range of doubles.
std::vector<SheetTexts> sheetsOf(SheetKind kind, int n, int count = 4);

// The sheet's texts as the matrix they stand for, each read by std::from_chars.
engine::poleR2 valuesOf(const SheetTexts& sheet);

} // namespace bench
