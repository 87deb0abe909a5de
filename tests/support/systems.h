#pragma once

// Systems as the elimination tests write them: augmented rows, coefficients then right-hand side.

#include "engine/equation_model.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace engine::testing {

using Texts = std::vector<std::vector<std::string>>; // augmented rows, as typed

// The model that Solve's build makes of these texts typed into a sheet, read with the separator
// "." whatever the test's own.
EquationModel builtModel(const Texts& texts);

enum class Verdict { unique, none, infinite };

inline std::ostream& operator<<(std::ostream& out, Verdict v) {
    return out << (v == Verdict::unique ? "unique" : v == Verdict::none ? "none" : "infinite");
}

inline EquationModel modelOf(const poleR2& augmented) {
    EquationModel m;
    m.numRows = static_cast<std::uint8_t>(augmented.size());
    m.numCols = static_cast<std::uint8_t>(augmented.front().size() - 1);
    m.matrix = augmented;
    m.pivotRow.assign(m.numCols, 0);
    m.solution.assign(m.numCols, 0.0);
    return m;
}

// What the presenter would report for an eliminated model.
inline Verdict verdictOf(const EquationModel& m) {
    if (m.noSolution) {
        return Verdict::none;
    }
    const auto end = m.pivotRow.begin() + m.numCols;
    return std::find(m.pivotRow.begin(), end, -1) != end ? Verdict::infinite : Verdict::unique;
}

} // namespace engine::testing
