// The plain-text form: Unicode symbols, one formula or matrix row a line, the columns
// right-aligned, a bar before the right-hand sides. Matrices that follow one another with nothing
// between them are one pivot group's, one after each of its operations: they share their columns'
// widths, so that the bar stays put while the reader follows the operations down.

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
// widths it was last written with, the same for every matrix of a group; `run` is the run of
// matrices it was last checked for.
struct RowCells {
    std::string texts;
    std::vector<std::size_t> ends{0};
    std::vector<std::size_t> widths;
    std::string line;
    std::vector<std::size_t> lineWidths;
    std::size_t run = 0;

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
    // Kept until the run of matrices it belongs to ends.
    void operator()(const MatrixBlock& matrix) { run_.push_back(&matrix); }
    // The matrices kept, one pivot group's or a single one, if any.
    void writeMatrices();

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
    void measure();
    const std::string& lineOf(RowCells& cells) const;

    std::string text_;
    std::unordered_map<const ShownRow*, RowCells> cells_;
    // The run of matrices kept; each matrix's rows' cells one matrix after another, each
    // column's width, and how many runs have been written.
    std::vector<const MatrixBlock*> run_;
    std::vector<RowCells*> rows_;
    std::vector<std::size_t> widths_;
    std::size_t runs_ = 0;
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

// The cells of every row the run shows and the widest cell of each column. A row that an
// operation left alone is the one above it in the matrix before, whose cells are known.
void TextWriter::measure() {
    rows_.clear();
    widths_.assign(run_.front()->columnCount(), 0);
    const MatrixBlock* before = nullptr;
    for (const MatrixBlock* matrix : run_) {
        const std::size_t first = rows_.size();
        for (std::size_t i = 0; i < matrix->rows.size(); ++i) {
            if (before != nullptr && before->rows[i] == matrix->rows[i]) {
                rows_.push_back(rows_[first - before->rows.size() + i]);
                continue;
            }
            RowCells& cells = cellsOf(*matrix->rows[i]);
            rows_.push_back(&cells);
            for (std::size_t j = 0; j < widths_.size(); ++j) {
                widths_[j] = std::max(widths_[j], cells.widths[j]);
            }
        }
        before = matrix;
    }
}

void TextWriter::writeMatrices() {
    if (run_.empty()) {
        return;
    }
    ++runs_;
    measure();
    std::size_t next = 0;
    for (const MatrixBlock* matrix : run_) {
        lines(matrix->operations);
        for (std::size_t i = 0; i < matrix->rows.size(); ++i) {
            text_ += lineOf(*rows_[next++]);
        }
        text_ += '\n';
    }
    run_.clear();
}

// The row's line for the widths of the run being written.
const std::string& TextWriter::lineOf(RowCells& cells) const {
    if (cells.run == runs_ || cells.lineWidths == widths_) {
        cells.run = runs_;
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
    cells.run = runs_;
    return line;
}

} // namespace

std::string writeText(const StepsDocument& document) {
    TextWriter writer(shownValueCount(document) * 24);
    for (const StepsBlock& block : document.blocks) {
        if (!std::holds_alternative<MatrixBlock>(block)) {
            writer.writeMatrices();
        }
        std::visit(writer, block);
    }
    writer.writeMatrices();
    return writer.take();
}

} // namespace engine::steps
