/*
 * Writes a student's row operation in the steps' own pieces for a chosen notation, and in their
 * text form. A swap takes the same shape in every notation. For a scaling or replacement,
 * exactShown turns each exact factor into the pieces the steps show a value with, and addRow adds
 * one factor and its row to a steps::Sum built on the formula. The target and its arrow stand
 * either before that sum or after it. operationText only hands the finished formula to the steps'
 * text writer.
 */
#include "engine/practice/operation_notation.h"

#include "engine/steps/formula_sum.h"
#include "engine/steps/steps_writers.h"

#include <utility>

namespace engine::practice {
namespace {

using steps::Atom;
using steps::Piece;
using steps::ShownValue;

Piece rowPiece(std::uint8_t row) {
    // Rows are counted from 0 here but shown from 1, so row 0 appears as R1.
    return Piece{Atom::row, std::size_t{row} + 1, {}, {}};
}

// The exact value in the pieces the steps show it with: an integer's digits, or p/q.
ShownValue exactShown(const Rational& value) {
    ShownValue shown;
    std::string text = value.toString();
    // The leading '-' of toString becomes the negative flag and is cut off, so the digits hold the
    // magnitude: −3/4 gives negative, digits "3", denominator "4".
    shown.negative = !text.empty() && text.front() == '-';
    if (shown.negative) {
        text.erase(0, 1);
    }
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        shown.digits = std::move(text);
    } else {
        shown.shape = ShownValue::Shape::fraction;
        shown.digits = text.substr(0, slash);
        shown.denominator = text.substr(slash + 1);
    }
    return shown;
}

void addRow(steps::Sum& sum, const Rational& factor, std::uint8_t row) {
    // Both 1 and −1 are passed as unit; the sign of −1 still travels in the shown value's negative
    // flag.
    const bool unit = factor == Rational(1) || factor == Rational(-1);
    sum.add(exactShown(factor), unit, {rowPiece(row)});
}

} // namespace

steps::Formula operationFormula(const RowOperation& operation, steps::Notation notation) {
    const Piece target = rowPiece(operation.target);
    // A swap ignores the notation and both factors.
    if (operation.kind == OperationKind::swap) {
        return {target, Piece{Atom::swapArrow, 0, {}, {}}, rowPiece(operation.source)};
    }
    const bool targetLast = notation == steps::Notation::targetLast;
    // A scaling has no other row, so only the target's term is added to the sum.
    const bool twoRows = operation.kind != OperationKind::scale;
    steps::Formula formula;
    // targetFirst and equals both open with the target and an arrow; only equals uses the assigns
    // atom.
    if (!targetLast) {
        const Atom arrow = notation == steps::Notation::equals ? Atom::assigns : Atom::rightArrow;
        formula = {target, Piece{arrow, 0, {}, {}}};
    }
    // As the steps write an addition: the target first, or the other row first when the
    // target stands on the right.
    steps::Sum sum(formula);
    // With targetLast, 2·R2 − 3·R1 is written −3·R1 + 2·R2 → R2: the source term comes first.
    if (twoRows && targetLast) {
        addRow(sum, operation.factor, operation.source);
    }
    addRow(sum, operation.targetFactor, operation.target);
    if (twoRows && !targetLast) {
        addRow(sum, operation.factor, operation.source);
    }
    if (targetLast) {
        formula.push_back(Piece{Atom::rightArrow, 0, {}, {}});
        formula.push_back(target);
    }
    return formula;
}

std::string operationText(const RowOperation& operation, steps::Notation notation) {
    return steps::formulaText(operationFormula(operation, notation));
}

} // namespace engine::practice
