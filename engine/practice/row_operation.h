#pragma once

// An elementary row operation as a student chooses it, and its plain text. Every operation is a
// swap or a replacement of one row, the target, by targetFactor·target + factor·source:
//
//   swap         R1 ↔ R3          target ↔ source
//   scale        R1 → (1/2)·R1    targetFactor ∉ {0, 1}, factor 0, source = target
//   addMultiple  R2 → R2 − 3·R1   targetFactor 1, factor ≠ 0, source ≠ target
//   combine      R2 → 2·R2 − 3·R1 targetFactor ∉ {0, 1}, factor ≠ 0, source ≠ target, one step
//                                 as textbooks write it
//
// No operation changes nothing or loses a row: operation_reader.h refuses those.

#include "engine/rational.h"

#include <cstdint>
#include <string>

namespace engine::practice {

enum class OperationKind { swap, scale, addMultiple, combine };

// Rows are counted from 0 here; every text writes them from 1.
struct RowOperation {
    OperationKind kind = OperationKind::swap;
    std::uint8_t target = 0;
    std::uint8_t source = 0;
    Rational targetFactor{1};
    Rational factor{0};

    friend bool operator==(const RowOperation&, const RowOperation&) = default;
};

RowOperation swapOf(std::uint8_t first, std::uint8_t second);
RowOperation scalingOf(std::uint8_t target, Rational factor);
// addMultiple when targetFactor is 1, combine otherwise.
RowOperation replacementOf(std::uint8_t target, Rational targetFactor, std::uint8_t source,
                           Rational factor);

// The operation in the steps' Unicode text, target first: "R1 ↔ R3", "R1 → (1/2)·R1",
// "R2 → R2 − 3·R1", "R2 → 2·R2 − 3·R1". A factor that is not an integer is in parentheses, a
// factor 1 is left out, and the minus is U+2212. readOperations reads it back as the same
// operation; the refusals' sentences quote operations in this form.
std::string operationText(const RowOperation& operation);

// One term of such a text, "3·R1" or "(1/2)·R1", appended with its sign: " + "/" − " between
// terms, "−" alone before a first one. The row is counted from 0, as in RowOperation.
void appendTerm(std::string& text, const Rational& factor, std::size_t row, bool first);

} // namespace engine::practice
