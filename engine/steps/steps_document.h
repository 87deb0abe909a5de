#pragma once

// What the steps say, once, as a plain value that every form is written from:
//
//   WorkedElimination ──stepsDocumentOf──> StepsDocument ──writeText / writeLatex… / writeHtml──>
//   (exact rows, operations, outcome)      (blocks of pieces,   text, LaTeX or HTML
//                                           values as shown)    (steps_writers.h)
//
// A document is a sequence of blocks: the title, section headings, sentences, formulas set apart
// and matrices with the operations that led to them. Blocks are built of a few kinds of pieces
// (prose, x1, R1, E1, t1, values, operators), and every value in them is already a ShownValue,
// laid out with the decimal separator of the moment when the document was made. Making the
// document is the only work of the steps that reads the exact rows; a writer only lays it out,
// so a document kept can be written in any form again without working or walking the
// elimination.

#include "engine/steps/shown_value.h"
#include "engine/steps/value_text.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::steps {

struct WorkedElimination; // engine/steps/worked_elimination.h

// How a row operation is written: R2 → R2 − 3·R1, −3·R1 + R2 → R2 or R2 = R2 − 3·R1 (a swap
// reads R1 ↔ R3 in each).
enum class Notation { targetFirst, targetLast, equals };

struct StepsChoices {
    ValueStyle values = ValueStyle::fractions;
    // Every single operation with the matrix after it, instead of one matrix per pivot column.
    bool singleOperations = false;
    Notation notation = Notation::targetFirst;
    // A sentence for each operation saying why it was taken.
    bool explain = false;
    // The steps of [A | I] to [I | A⁻¹] after the outcome, when A is square.
    bool inverse = false;

    friend bool operator==(const StepsChoices&, const StepsChoices&) = default;
};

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
    approximately, // "≈" between the two sides, in place of "=" when the right one holds a
                   // rounded value
    colon,         // after a label: "E1: …"
    rightArrow,    // "R2 → …"
    swapArrow,     // "R1 ↔ R3"
    assigns,       // an operation's "=" ("R2 = R2 − 3·R1"), which no rounded value turns to ≈
    times,         // "t1·(…)"
    determinant,   // "det A"
    signPower,     // (−1) to the power of its index: the sign of the swaps
    product,       // " · " between the factors of the determinant
    checkMark,     // "✓" after a check that holds
    withIdentity,  // "[A | I]"
    identityWithInverse, // "[I | A⁻¹]"
    inverseOfA,          // "A⁻¹"
    identity,            // "I"
    open,                // a tuple's "(", or around a value put in for a variable: "2·(−1)"
    comma, // between a tuple's values: its prose is "," or, beside a decimal comma, ";"
    close, // a tuple's ")"; the last atom, which sizes the forms' tables
};

struct Piece {
    Atom atom;
    std::size_t index = 0; // from 1, for the symbols that have one
    std::string prose;
    ShownValue value;
};

using Formula = std::vector<Piece>;

// One row of a matrix as shown, the right-hand side last. Matrices that hold the same row of the
// elimination point to the same shown row, so each is converted once however often it is shown.
using ShownRow = std::vector<ShownValue>;

struct TitleBlock {
    std::string text;
};

struct SectionBlock {
    Formula heading;
};

struct SentenceBlock {
    Formula words;
};

// Formulas set apart, one a line.
struct FormulasBlock {
    std::vector<Formula> lines;
};

// The matrix [A | b], with the operations that led to it over an arrow before it (none: no
// arrow). Its rows are the document's (StepsDocument::rows). A bar stands before its last
// `rightColumns` columns: b's one, the n of I in [A | I], none for A⁻¹ on its own.
struct MatrixBlock {
    std::vector<Formula> operations;
    std::vector<const ShownRow*> rows;
    std::size_t rightColumns = 1;

    std::size_t columnCount() const { return rows.empty() ? 0 : rows.front()->size(); }
};

using StepsBlock =
    std::variant<TitleBlock, SectionBlock, SentenceBlock, FormulasBlock, MatrixBlock>;

// In the order a reader meets them: the title; the system as typed, as equations and as a
// matrix; each coefficient column, its pivot's operations and matrices (with choices.explain, a
// sentence for each operation before the matrix it leads to) or why it has none (a free variable
// when the system has solutions), under "Forward phase" for the paths through a row echelon
// form, which then go on with "Backward phase" (a group per pivot from the rightmost) or "Back
// substitution" (a sentence per pivot row from the last); the outcome (ranks, pivot columns and
// the others, the determinant of a square A, the solution or the contradiction and the check by
// substitution, and every value beyond the double range, where Solve stops, or too small for a
// double, which Solve writes as 0); with choices.inverse, the inverse of A.
struct StepsDocument {
    std::vector<StepsBlock> blocks;
    // Every row its matrices show, once each, never changed once made: copies of the document
    // share them.
    std::shared_ptr<const std::deque<ShownRow>> rows;
};

StepsDocument stepsDocumentOf(const WorkedElimination& worked, const StepsChoices& choices);

// How many values the document shows, every entry of every matrix and every value of a formula,
// for a writer to reserve its text at once.
std::size_t shownValueCount(const StepsDocument& document);

} // namespace engine::steps
