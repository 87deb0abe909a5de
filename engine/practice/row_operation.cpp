/*
 * Builds row operations from their factors and writes them as text. The three constructors fill
 * every field, including the unused ones: a swap gets targetFactor 1 and factor 0, and a scale
 * gets factor 0 with source set to target. operationText writes the target row, an arrow, then one
 * term per row through appendTerm, which handles signs, parentheses and the middle dot.
 */
#include "engine/practice/row_operation.h"

#include <utility>

namespace engine::practice {
namespace {

constexpr const char* minusSign = "\u2212";

void appendRow(std::string& text, std::size_t row) {
    text += 'R';
    text += std::to_string(row);
}

} // namespace

RowOperation swapOf(std::uint8_t first, std::uint8_t second) {
    return {OperationKind::swap, first, second, Rational(1), Rational(0)};
}

RowOperation scalingOf(std::uint8_t target, Rational factor) {
    return {OperationKind::scale, target, target, std::move(factor), Rational(0)};
}

RowOperation replacementOf(std::uint8_t target, Rational targetFactor, std::uint8_t source,
                           Rational factor) {
    // The kind follows from the target factor alone: replacementOf(1, Rational(2), 0,
    // Rational(-3)) gives combine, and with targetFactor 1 it gives addMultiple; no other rule is
    // checked here.
    const OperationKind kind =
        targetFactor == Rational(1) ? OperationKind::addMultiple : OperationKind::combine;
    return {kind, target, source, std::move(targetFactor), std::move(factor)};
}

void appendTerm(std::string& text, const Rational& factor, std::size_t row, bool first) {
    const bool negative = factor.sign() < 0;
    if (!first) {
        text += negative ? std::string(" ") + minusSign + " " : std::string(" + ");
    } else if (negative) {
        text += minusSign;
    }
    const Rational magnitude = negative ? -factor : factor;
    // A magnitude of 1 leaves only the row, so a first factor −1 on row 1 writes "−R2", not
    // "−1·R2".
    if (magnitude != Rational(1)) {
        const bool whole = magnitude.isInteger();
        text += whole ? "" : "(";
        text += magnitude.toString();
        text += whole ? "\u00b7" : ")\u00b7";
    }
    appendRow(text, row + 1);
}

std::string operationText(const RowOperation& operation) {
    std::string text;
    appendRow(text, std::size_t{operation.target} + 1);
    if (operation.kind == OperationKind::swap) {
        text += " \u2194 ";
        appendRow(text, std::size_t{operation.source} + 1);
        return text;
    }
    text += " \u2192 ";
    appendTerm(text, operation.targetFactor, operation.target, true);
    if (operation.kind != OperationKind::scale) {
        appendTerm(text, operation.factor, operation.source, false);
    }
    return text;
}

} // namespace engine::practice
