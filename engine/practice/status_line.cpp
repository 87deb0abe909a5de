/*
 * Builds the practice's status line from the student's current matrix and the worked elimination.
 * echelonStateOf on the current matrix decides whether there is a line at all, and only a reduced
 * matrix goes on to a verdict. The values and parameters come from outcome; only the contradicting
 * row is read from the student's matrix. Values are built as steps::Sum terms, where zero
 * coefficients are dropped and 1 and −1 are passed as units.
 */
#include "engine/practice/status_line.h"

#include "engine/practice/echelon_form.h"
#include "engine/steps/formula_sum.h"

#include <string>
#include <utility>

namespace engine::practice {
namespace {

using steps::Atom;
using steps::Formula;
using steps::Piece;

Piece prose(std::string words) {
    return Piece{Atom::prose, 0, std::move(words), {}};
}

Piece symbol(Atom atom, std::size_t index = 0) {
    return Piece{atom, index, {}, {}};
}

void addTerm(steps::Sum& sum, const Rational& value, steps::ValueStyle style, const Formula& term) {
    if (!value.isZero()) {
        const bool unit = value == Rational(1) || value == Rational(-1);
        sum.add(steps::showValue(value, style), unit, term);
    }
}

// "x1 = 4 − t1, x2 = t1": each variable's value, a number or affine in the parameters.
void appendValues(Formula& line, const steps::WorkedElimination& outcome, steps::ValueStyle style) {
    for (std::size_t j = 0; j < outcome.variables; ++j) {
        Formula value{symbol(Atom::variable, j + 1), symbol(Atom::equals)};
        // The constant term goes in first with an empty formula, then one term per parameter:
        // particular value 4 with first direction entry −1 gives the terms for x1 = 4 − t1.
        steps::Sum sum(value);
        addTerm(sum, outcome.particular[j], style, {});
        for (std::size_t t = 0; t < outcome.directions.size(); ++t) {
            addTerm(sum, outcome.directions[t][j], style, {symbol(Atom::parameter, t + 1)});
        }
        sum.finish();
        steps::settleApproximations(value);
        if (j > 0) {
            line.push_back(prose(", "));
        }
        line.insert(line.end(), value.begin(), value.end());
    }
}

void appendParameters(Formula& line, const steps::WorkedElimination& outcome) {
    const std::size_t count = outcome.freeColumns.size();
    // Singular or plural follows the number of free columns, which is also the number of
    // parameters listed.
    line.push_back(prose(count == 1 ? "infinitely many solutions, one for each value of the "
                                      "parameter "
                                    : "infinitely many solutions, one for each value of the "
                                      "parameters "));
    for (std::size_t t = 0; t < count; ++t) {
        if (t > 0) {
            line.push_back(prose(", "));
        }
        line.push_back(symbol(Atom::parameter, t + 1));
    }
    line.push_back(prose(": "));
}

// The first row of the reduced matrix that reads 0 = c with c ≠ 0.
void appendContradiction(Formula& line, const steps::MatrixSnapshot& current,
                         steps::ValueStyle style) {
    // The scan starts at the row numbered by the count of leading columns and moves down past zero
    // right-hand sides. It stops at the last row at most, so entry() stays in range. With 4 rows,
    // 2 leading columns and right sides 0 and 5 in rows 2 and 3, it stops at row 3, written as R4.
    const std::size_t rank = echelonStateOf(current).leadingColumns.size();
    const std::size_t rightSide = current.columnCount() - 1;
    std::size_t row = rank;
    while (row + 1 < current.rowCount() && current.entry(row, rightSide).isZero()) {
        ++row;
    }
    line.push_back(prose("no solution, row "));
    line.push_back(symbol(Atom::row, row + 1));
    line.push_back(prose(" reads "));
    // The left side 0 is written in the same value style as c, so fractions and decimals do not
    // mix within the sentence.
    line.push_back(Piece{Atom::value, 0, {}, steps::showValue(Rational(), style)});
    line.push_back(symbol(Atom::equals));
    line.push_back(
        Piece{Atom::value, 0, {}, steps::showValue(current.entry(row, rightSide), style)});
    line.push_back(prose(", which no values of the variables satisfy"));
}

} // namespace

Formula statusLineOf(const steps::MatrixSnapshot& current, const steps::WorkedElimination& outcome,
                     steps::ValueStyle style) {
    const EchelonState state = echelonStateOf(current);
    // Only a reduced matrix consults outcome; below that, the line depends on the current matrix
    // alone.
    if (!state.reduced) {
        return state.echelon ? Formula{prose("Row echelon form.")} : Formula{};
    }
    Formula line{prose("Reduced row echelon form")};
    // With no variables there is nothing to list, so the line ends after the name of the form.
    if (outcome.variables == 0) {
        line.push_back(prose("."));
        return line;
    }
    line.push_back(prose(": "));
    switch (outcome.kind()) {
    case steps::SolutionKind::one:
        appendValues(line, outcome, style);
        break;
    case steps::SolutionKind::infinitelyMany:
        // The parameters are introduced before the values that use them.
        appendParameters(line, outcome);
        appendValues(line, outcome, style);
        break;
    case steps::SolutionKind::none:
        appendContradiction(line, current, style);
        break;
    }
    line.push_back(prose("."));
    return line;
}

} // namespace engine::practice
