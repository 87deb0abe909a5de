// The plain-text form: Unicode symbols, one formula or matrix row a line, each matrix's columns
// right-aligned, a bar before the right-hand sides.

#include "engine/steps/steps_notation.h"
#include "engine/steps/steps_writers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::steps {
namespace {

// A shown row's cell texts in one string, cell j from ends[j] to ends[j + 1], and their widths:
// laid out once however many matrices show the row. Its line is the row padded to the column
// widths it was last written with, which the next matrix that shows the row mostly has too.
struct RowCells {
    std::string texts;
    std::vector<std::size_t> ends{0};
    std::vector<std::size_t> widths;
    std::string line;
    std::vector<std::size_t> lineWidths;

    std::string_view cell(std::size_t j) const {
        return std::string_view(texts).substr(ends[j], ends[j + 1] - ends[j]);
    }
};

class TextWriter {
public:
    // `expected`: about how long the text will be.
    explicit TextWriter(std::size_t expected) { text_.reserve(expected); }

    std::string take() { return std::move(text_); }

    void operator()(const TitleBlock& title) {
        text_ += title.text;
        text_ += '\n';
    }
    void operator()(const SectionBlock& section) {
        blankLine();
        append(section.heading);
        text_ += '\n';
    }
    void operator()(const SentenceBlock& sentence) {
        append(sentence.words);
        text_ += '\n';
    }
    void operator()(const FormulasBlock& formulas) { lines(formulas.lines); }
    void operator()(const MatrixBlock& matrix);

private:
    void blankLine() {
        if (!text_.empty() && !text_.ends_with("\n\n")) {
            text_ += '\n';
        }
    }
    void lines(const std::vector<Formula>& formulas) {
        for (const Formula& line : formulas) {
            text_ += "  ";
            append(line);
            text_ += '\n';
        }
    }
    void append(const Formula& formula) {
        for (const Piece& piece : formula) {
            append(piece);
        }
    }
    void append(const Piece& piece);
    RowCells& cellsOf(const ShownRow& row);
    const std::string& lineOf(RowCells& cells) const;

    std::string text_;
    std::unordered_map<const ShownRow*, RowCells> cells_;
    // Of the matrix being written: its rows' cells and each column's width.
    std::vector<RowCells*> rows_;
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
        if (const std::string_view letter = textOf(letters, piece.atom); !letter.empty()) {
            text_ += letter;
            text_ += std::to_string(piece.index);
        } else {
            text_ += textOf(unicodeOperators, piece.atom);
        }
        return;
    }
}

RowCells& TextWriter::cellsOf(const ShownRow& row) {
    auto [at, first] = cells_.try_emplace(&row);
    RowCells& cells = at->second;
    if (first) {
        for (const ShownValue& value : row) {
            appendUnicodeText(cells.texts, value);
            cells.ends.push_back(cells.texts.size());
            cells.widths.push_back(displayWidth(cells.cell(cells.widths.size())));
        }
    }
    return cells;
}

void TextWriter::operator()(const MatrixBlock& matrix) {
    lines(matrix.operations);
    const std::size_t columns = matrix.columnCount();
    rows_.clear();
    widths_.assign(columns, 0);
    for (const auto& row : matrix.rows) {
        rows_.push_back(&cellsOf(*row));
        for (std::size_t j = 0; j < columns; ++j) {
            widths_[j] = std::max(widths_[j], rows_.back()->widths[j]);
        }
    }
    for (RowCells* cells : rows_) {
        text_ += lineOf(*cells);
    }
    text_ += '\n';
}

// The row's line for the widths of the matrix being written.
const std::string& TextWriter::lineOf(RowCells& cells) const {
    if (cells.lineWidths == widths_) {
        return cells.line;
    }
    std::string& line = cells.line;
    line.assign("  [");
    for (std::size_t j = 0; j < widths_.size(); ++j) {
        line += j == 0 ? " " : j + 1 == widths_.size() ? " | " : "  ";
        line.append(widths_[j] - cells.widths[j], ' ');
        line += cells.cell(j);
    }
    line += " ]\n";
    cells.lineWidths = widths_;
    return line;
}

} // namespace

std::string writeText(const StepsDocument& document) {
    TextWriter writer(shownValueCount(document) * 24);
    for (const StepsBlock& block : document.blocks) {
        std::visit(writer, block);
    }
    return writer.take();
}

} // namespace engine::steps
