#pragma once

// Sums as the steps write them, with the signs folded in: "2·x1 − x3", "−E1 + (1/2)·E2", never
// "+ −". Shared by the steps' document and the practice's operations, so that both write a sum
// of rows in the same pieces.

#include "engine/steps/steps_document.h"

#include <utility>

namespace engine::steps {

class Sum {
public:
    explicit Sum(Formula& formula) : formula_(formula) {}

    // Adds value times `term` (several pieces, or none for a constant); `unit` when the value is
    // exactly 1 or −1, whose term then stands without a coefficient. A zero is never added.
    void add(ShownValue value, bool unit, const Formula& term) {
        const bool negative = value.negative;
        value.negative = false;
        if (empty_) {
            if (negative) {
                formula_.push_back(Piece{Atom::negative, 0, {}, {}});
            }
        } else {
            formula_.push_back(Piece{negative ? Atom::minus : Atom::plus, 0, {}, {}});
        }
        if (!unit || term.empty()) {
            formula_.push_back(
                Piece{term.empty() ? Atom::value : Atom::coefficient, 0, {}, std::move(value)});
        }
        formula_.insert(formula_.end(), term.begin(), term.end());
        empty_ = false;
    }
    // A sum of nothing reads 0.
    void finish() {
        if (empty_) {
            ShownValue zero;
            zero.digits.assign(1, '0');
            formula_.push_back(Piece{Atom::value, 0, {}, std::move(zero)});
        }
    }

private:
    Formula& formula_;
    bool empty_ = true;
};

// One way to write a rounded value: "x1 ≈ −225.8…", never "x1 = −≈225.8…". A relation whose
// right side holds a rounded value becomes ≈, and the values there carry no ≈ of their own; a
// tuple's entries keep theirs. Defined in steps_document.cpp.
void settleApproximations(Formula& formula);

} // namespace engine::steps
