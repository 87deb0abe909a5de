#pragma once

// What the steps say, once, for the three forms: writeSteps walks the record and hands a
// StepsWriter titles, sentences, displayed formulas and matrices built of a few kinds of pieces
// (prose, x1, R1, E1, t1, values, operators); each form writes every piece in its own notation.
// Internal to the engine.

#include "engine/steps/steps_forms.h"
#include "engine/steps/value_text.h"
#include "engine/steps/value_text_exact.h"
#include "engine/steps/worked_elimination.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::steps {

enum class Atom {
    prose,       // words, with their own spaces
    variable,    // x(index)
    row,         // R(index)
    equation,    // E(index)
    parameter,   // t(index)
    vector,      // x, the vector of all variables
    matrixA,     // A
    augmented,   // [A | b]
    value,       // a value, with its sign
    coefficient, // the multiplier of the symbol after it, without sign and never 1: "(1/2)·"
    negative,    // the sign before a leading term
    plus,
    minus,
    equals,
    approximately, // "≈" between the two sides, in place of "=" before an approximate value
    colon,         // after a label: "E1: …"
    rightArrow,    // "R2 → …"
    swapArrow,     // "R1 ↔ R3"
    times,         // "t1·(…)"
    open,          // a tuple's "("
    comma,         // between a tuple's values: its prose is "," or, beside a decimal comma, ";"
    close,         // a tuple's ")"
};

struct Piece {
    Atom atom;
    std::size_t index = 0; // from 1, for the symbols that have one
    std::string prose;
    ShownValue value;
};

using Formula = std::vector<Piece>;

class StepsWriter {
public:
    virtual ~StepsWriter() = default;
    virtual void title(std::string_view text) = 0;
    virtual void section(const Formula& heading) = 0;
    virtual void sentence(const Formula& words) = 0;
    // Formulas set apart, one a line.
    virtual void formulas(const std::vector<Formula>& lines) = 0;
    // A matrix, with the operations that led to it over an arrow before it (none: no arrow).
    virtual void matrix(const std::vector<Formula>& operations, const MatrixSnapshot& matrix) = 0;

protected:
    StepsWriter() = default;
    StepsWriter(const StepsWriter&) = default;
    StepsWriter& operator=(const StepsWriter&) = default;
};

void writeSteps(const WorkedElimination& worked, const StepsChoices& choices, ValueWriter& values,
                StepsWriter& writer);

// About how many values the steps show (the typed system counted twice, as equations and as a
// matrix), for a form to reserve its text at once.
std::size_t shownValueCount(const WorkedElimination& worked, const StepsChoices& choices);

// The text and HTML forms share their symbols: an operator atom in Unicode ("\u2212", " \u2192 ",
// "[A | b]"), empty for the atoms that are not operators.
std::string_view unicodeOperator(Atom atom);
// A coefficient in parentheses unless it is a plain number: "(1/2)·R1", "2·R1", "0.25·R1".
bool needsParentheses(const ShownValue& value);

// Code points, which is what a monospaced column counts.
std::size_t displayWidth(std::string_view utf8);

} // namespace engine::steps
