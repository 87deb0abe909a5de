// The plain-text form: Unicode symbols, one formula or matrix row a line, each matrix's columns
// right-aligned, a bar before the right-hand sides.

#include "engine/steps/exact_row.h"
#include "engine/steps/steps_document.h"
#include "engine/steps/steps_forms.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::steps {
namespace {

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

class TextWriter : public StepsWriter {
public:
    // `expected`: about how long the text will be.
    TextWriter(ValueWriter& values, std::size_t expected) : values_(values) {
        text_.reserve(expected);
    }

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

    std::string_view cell(std::size_t k) const {
        return std::string_view(cells_).substr(ends_[k], ends_[k + 1] - ends_[k]);
    }

    ValueWriter& values_;
    std::string text_;
    std::string cells_;
    std::vector<std::size_t> ends_;
    std::vector<std::size_t> widths_;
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
        appendUnicodeText(text_, piece.value);
        return;
    case Atom::coefficient:
        if (needsParentheses(piece.value)) {
            text_ += '(';
            appendUnicodeText(text_, piece.value);
            text_ += ')';
        } else {
            appendUnicodeText(text_, piece.value);
        }
        text_ += "\u00b7";
        return;
    default:
        text_ += symbolText(piece);
        text_ += unicodeOperator(piece.atom);
        return;
    }
}

void TextWriter::matrix(const std::vector<Formula>& operations, const MatrixSnapshot& matrix) {
    for (const Formula& operation : operations) {
        text_ += "  ";
        append(operation);
        text_ += '\n';
    }
    // All cell texts in one buffer, cell k from ends_[k - 1] to ends_[k], kept between matrices.
    const std::size_t columns = matrix.columnCount();
    cells_.clear();
    ends_.assign(1, 0);
    widths_.assign(columns, 0);
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        const ExactRow& row = matrix.row(i);
        for (std::size_t j = 0; j < columns; ++j) {
            appendUnicodeText(cells_, values_(row.numerator(j), row.denominator()));
            ends_.push_back(cells_.size());
            widths_[j] = std::max(widths_[j], displayWidth(cell(i * columns + j)));
        }
    }
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        text_ += "  [";
        for (std::size_t j = 0; j < columns; ++j) {
            const std::string_view text = cell(i * columns + j);
            text_ += j == 0 ? " " : j + 1 == columns ? " | " : "  ";
            text_.append(widths_[j] - displayWidth(text), ' ');
            text_ += text;
        }
        text_ += " ]\n";
    }
    text_ += '\n';
}

} // namespace

std::string stepsText(const WorkedElimination& worked, const StepsChoices& choices) {
    ValueWriter values(choices.values);
    TextWriter writer(values, shownValueCount(worked, choices) * 24);
    writeSteps(worked, choices, values, writer);
    return writer.take();
}

} // namespace engine::steps
