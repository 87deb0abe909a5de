#include "engine/steps/step_reasons.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine::steps {
namespace {

Piece prose(std::string words) {
    return Piece{Atom::prose, 0, std::move(words), {}};
}

// Rows and columns are counted from 0 here and written from 1.
Piece row(std::size_t i) {
    return Piece{Atom::row, i + 1, {}, {}};
}

Piece variable(std::size_t j) {
    return Piece{Atom::variable, j + 1, {}, {}};
}

Piece value(const Rational& exact, ValueStyle style) {
    return Piece{Atom::value, 0, {}, showValue(exact, style)};
}

// What the rule found in the chosen row, after its name.
Formula chosenBecause(const Rational& entry, PivotRule rule, ValueStyle style) {
    if (rule == PivotRule::largest) {
        return {prose(" has the largest entry in absolute value, "), value(entry, style),
                prose(".")};
    }
    // The 1 rule falls back on a −1, then on the first non-zero entry.
    if (rule == PivotRule::one && (entry == Rational(1) || entry == Rational(-1))) {
        return {prose(" has a "), value(entry, style), prose(".")};
    }
    return {prose(" is the first row below with a non-zero entry.")};
}

Formula swapReason(const RowOperation& operation, const MatrixSnapshot& before, std::size_t column,
                   PivotRule rule, ValueStyle style) {
    // The row that gets the pivot is the one above, whichever way round the swap is recorded.
    const std::size_t current = std::min(operation.target, operation.source);
    const std::size_t chosen = std::max(operation.target, operation.source);
    Formula reason{prose("Swap "),       row(current),
                   prose(" and "),       row(chosen),
                   prose(": "),          row(current),
                   prose(" has "),       value(before.entry(current, column), style),
                   prose(" in column "), variable(column),
                   prose(", and "),      row(chosen)};
    const Formula clause = chosenBecause(before.entry(chosen, column), rule, style);
    reason.insert(reason.end(), clause.begin(), clause.end());
    return reason;
}

Formula scaleReason(const RowOperation& operation, ValueStyle style) {
    return {prose("Make the pivot 1: multiply "), row(operation.target), prose(" by "),
            value(operation.factor(), style), prose(".")};
}

// A negative multiple is subtracted: "subtract 2 times R1", never "add −2 times R1".
Formula additionReason(const RowOperation& operation, std::size_t column, ValueStyle style) {
    const Rational factor = operation.factor();
    const bool subtract = factor.sign() < 0;
    return {prose("Clear "),
            variable(column),
            prose(" from "),
            row(operation.target),
            prose(subtract ? ": subtract " : ": add "),
            value(subtract ? -factor : factor, style),
            prose(" times "),
            row(operation.source),
            prose(".")};
}

} // namespace

Formula reasonFor(const RowOperation& operation, const MatrixSnapshot& before, std::size_t column,
                  PivotRule rule, ValueStyle style) {
    switch (operation.kind) {
    case OperationKind::swap:
        return swapReason(operation, before, column, rule, style);
    case OperationKind::scale:
        return scaleReason(operation, style);
    case OperationKind::addMultiple:
        return additionReason(operation, column, style);
    }
    return {};
}

} // namespace engine::steps
