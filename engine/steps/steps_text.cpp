// The plain-text form: Unicode symbols, one formula or matrix row a line, each matrix's columns
// right-aligned, a bar before the right-hand sides.

#include "engine/steps/exact_row.h"
#include "engine/steps/steps_document.h"
#include "engine/steps/steps_forms.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace engine::steps {
namespace {

// A coefficient in parentheses unless it is a plain number: "(1/2)·R1", "2·R1", "0.25·R1".
bool needsParentheses(const ShownValue& value) {
    return value.shape == ShownValue::Shape::fraction || value.approximate ||
           value.powerOfTen.has_value();
}

std::string named(char letter, std::size_t index) {
    std::string name(1, letter);
    name += std::to_string(index);
    return name;
}

std::string symbolText(const Piece& piece) {
    switch (piece.atom) {
    case Atom::variable:
        return named('x', piece.index);
    case Atom::row:
        return named('R', piece.index);
    case Atom::equation:
        return named('E', piece.index);
    case Atom::parameter:
        return named('t', piece.index);
    default:
        return {};
    }
}

std::string_view operatorText(Atom atom) {
    switch (atom) {
    case Atom::vector:
        return "x";
    case Atom::matrixA:
        return "A";
    case Atom::augmented:
        return "[A | b]";
    case Atom::negative:
        return "\u2212";
    case Atom::plus:
        return " + ";
    case Atom::minus:
        return " \u2212 ";
    case Atom::equals:
        return " = ";
    case Atom::approximately:
        return " \u2248 ";
    case Atom::colon:
        return ": ";
    case Atom::rightArrow:
        return " \u2192 ";
    case Atom::swapArrow:
        return " \u2194 ";
    case Atom::times:
        return "\u00b7";
    case Atom::open:
        return "(";
    case Atom::close:
        return ")";
    default:
        return {};
    }
}

class TextWriter : public StepsWriter {
public:
    explicit TextWriter(ValueWriter& values) : values_(values) {}

    std::string take() { return std::move(text_); }

    void title(std::string_view text) override {
        text_ += text;
        text_ += '\n';
    }
    void section(const Formula& heading) override {
        blankLine();
        append(heading);
        text_ += '\n';
    }
    void sentence(const Formula& words) override {
        append(words);
        text_ += '\n';
    }
    void formulas(const std::vector<Formula>& lines) override {
        for (const Formula& line : lines) {
            text_ += "  ";
            append(line);
            text_ += '\n';
        }
    }
    void matrix(const std::vector<Formula>& operations, const MatrixSnapshot& matrix) override;

private:
    void blankLine() {
        if (!text_.empty() && !text_.ends_with("\n\n")) {
            text_ += '\n';
        }
    }
    void append(const Formula& formula) {
        for (const Piece& piece : formula) {
            append(piece);
        }
    }
    void append(const Piece& piece);

    ValueWriter& values_;
    std::string text_;
};

void TextWriter::append(const Piece& piece) {
    switch (piece.atom) {
    case Atom::prose:
        text_ += piece.prose;
        return;
    case Atom::comma:
        text_ += piece.prose;
        text_ += ' ';
        return;
    case Atom::value:
        text_ += unicodeText(piece.value);
        return;
    case Atom::coefficient:
        if (needsParentheses(piece.value)) {
            text_ += '(';
            text_ += unicodeText(piece.value);
            text_ += ')';
        } else {
            text_ += unicodeText(piece.value);
        }
        text_ += "\u00b7";
        return;
    default:
        text_ += symbolText(piece);
        text_ += operatorText(piece.atom);
        return;
    }
}

void TextWriter::matrix(const std::vector<Formula>& operations, const MatrixSnapshot& matrix) {
    for (const Formula& operation : operations) {
        text_ += "  ";
        append(operation);
        text_ += '\n';
    }
    const std::size_t columns = matrix.columnCount();
    std::vector<std::string> cells;
    std::vector<std::size_t> widths(columns, 0);
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        const ExactRow& row = matrix.row(i);
        for (std::size_t j = 0; j < columns; ++j) {
            cells.push_back(unicodeText(values_(row.numerator(j), row.denominator())));
            widths[j] = std::max(widths[j], displayWidth(cells.back()));
        }
    }
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        text_ += "  [";
        for (std::size_t j = 0; j < columns; ++j) {
            const std::string& cell = cells[i * columns + j];
            text_ += j == 0 ? " " : j + 1 == columns ? " | " : "  ";
            text_.append(widths[j] - displayWidth(cell), ' ');
            text_ += cell;
        }
        text_ += " ]\n";
    }
    text_ += '\n';
}

} // namespace

std::string stepsText(const WorkedElimination& worked, const StepsChoices& choices) {
    ValueWriter values(choices.values);
    TextWriter writer(values);
    writeSteps(worked, choices, values, writer);
    return writer.take();
}

} // namespace engine::steps
