// The plain-text form: Unicode symbols, one formula or matrix row a line, the columns
// right-aligned, a bar before the right-hand sides. Matrices that follow one another with nothing
// but sentences between them (the reasons of the operations) are one pivot group's, one after
// each of its operations: they share their columns' widths, so that the bar stays put while the
// reader follows the operations down.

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

// The cells of every row shown, each laid out once however many matrices show it: their texts
// one after another, cell k from ends[k] to ends[k + 1], and its width in code points.
struct Cells {
    std::string texts;
    std::vector<std::size_t> ends{0};
    std::vector<std::size_t> widths;

    std::string_view text(std::size_t k) const {
        return std::string_view(texts).substr(ends[k], ends[k + 1] - ends[k]);
    }
};

// A row shown: where its cells start, their widths together, and its line padded to the widths of
// the layout it was last written with (0: none yet), which every matrix of a group has.
struct RowLine {
    std::size_t firstCell = 0;
    std::size_t width = 0;
    std::size_t layout = 0;
    std::string line;
};

class TextWriter {
public:
    // `expected`: about how long the text will be.
    explicit TextWriter(std::size_t expected) { text_.reserve(expected); }

    std::string take() { return std::move(text_); }
    // One formula on its own, in the words it has in the steps' lines.
    void formula(const Formula& formula) { append(formula); }

    void operator()(const TitleBlock& title) {
        text_ += title.text;
        text_ += '\n';
    }
    void operator()(const SectionBlock& section) {
        blankLine();
        append(section.heading);
        text_ += '\n';
    }
    // Kept when it follows a matrix kept: it goes before the next matrix of the run, if any.
    void operator()(const SentenceBlock& sentence) {
        if (run_.empty()) {
            write(sentence);
        } else {
            held_.push_back({run_.size(), &sentence});
        }
    }
    void operator()(const FormulasBlock& formulas) { lines(formulas.lines); }
    // Kept until the run of matrices it belongs to ends.
    void operator()(const MatrixBlock& matrix) {
        // A matrix of another shape (A⁻¹ after [I | A⁻¹]) starts a run of its own.
        if (!run_.empty() && (run_.front()->columnCount() != matrix.columnCount() ||
                              run_.front()->rightColumns != matrix.rightColumns)) {
            writeMatrices();
        }
        run_.push_back(&matrix);
    }
    // The matrices kept, one pivot group's or a single one, if any, with the sentences kept.
    void writeMatrices();

private:
    // A sentence kept, and the matrix of the run that it comes before (the run's size: none).
    struct HeldSentence {
        std::size_t before;
        const SentenceBlock* sentence;
    };

    void write(const SentenceBlock& sentence) {
        append(sentence.words);
        text_ += '\n';
    }
    void writeHeld(std::size_t before);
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
    RowLine& rowLine(const ShownRow& row);
    void measure();
    const std::string& lineOf(RowLine& row);

    std::string text_;
    Cells cells_;
    std::unordered_map<const ShownRow*, RowLine> rowLines_;
    // The run of matrices kept, and each of its matrices' rows one matrix after another.
    std::vector<const MatrixBlock*> run_;
    std::vector<HeldSentence> held_;
    std::vector<RowLine*> rows_;
    // The widest cell of each column of the run, and which layout those widths are: a new number
    // whenever a run's widths differ from the run before.
    std::vector<std::size_t> widths_;
    std::vector<std::size_t> layoutWidths_;
    std::size_t layoutWidth_ = 0; // of all columns together
    std::size_t barBefore_ = 0;   // the column after the bar: the column count for none
    std::size_t layout_ = 0;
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
    case Atom::signPower:
        text_ += signPowerText(piece.index);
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

RowLine& TextWriter::rowLine(const ShownRow& row) {
    auto [at, first] = rowLines_.try_emplace(&row);
    RowLine& line = at->second;
    if (first) {
        line.firstCell = cells_.widths.size();
        for (const ShownValue& value : row) {
            appendUnicodeText(cells_.texts, value);
            cells_.ends.push_back(cells_.texts.size());
            cells_.widths.push_back(displayWidth(cells_.text(cells_.widths.size())));
            line.width += cells_.widths.back();
        }
    }
    return line;
}

// Every row the run shows and the widest cell of each column. A row that an operation left alone
// is the one above it in the matrix before, already looked up and measured.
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
            RowLine& row = rowLine(*matrix->rows[i]);
            rows_.push_back(&row);
            for (std::size_t j = 0; j < widths_.size(); ++j) {
                widths_[j] = std::max(widths_[j], cells_.widths[row.firstCell + j]);
            }
        }
        before = matrix;
    }
    const std::size_t right = run_.front()->rightColumns;
    const std::size_t barBefore = right > 0 ? widths_.size() - right : widths_.size();
    if (widths_ != layoutWidths_ || barBefore != barBefore_) {
        barBefore_ = barBefore;
        layoutWidths_ = widths_;
        layoutWidth_ = 0;
        for (const std::size_t width : widths_) {
            layoutWidth_ += width;
        }
        ++layout_;
    }
}

void TextWriter::writeMatrices() {
    if (run_.empty()) {
        return;
    }
    measure();
    std::size_t next = 0;
    for (std::size_t m = 0; m < run_.size(); ++m) {
        writeHeld(m);
        lines(run_[m]->operations);
        for (std::size_t i = 0; i < run_[m]->rows.size(); ++i) {
            text_ += lineOf(*rows_[next++]);
        }
        text_ += '\n';
    }
    writeHeld(run_.size());
    run_.clear();
    held_.clear();
}

// The sentences kept before matrix `before` of the run, in their order.
void TextWriter::writeHeld(std::size_t before) {
    for (const HeldSentence& held : held_) {
        if (held.before == before) {
            write(*held.sentence);
        }
    }
}

// The row's line in the layout of the run being written.
const std::string& TextWriter::lineOf(RowLine& row) {
    std::string& line = row.line;
    if (row.layout == layout_) {
        return line;
    }
    const std::size_t columns = widths_.size();
    const std::size_t bytes = cells_.ends[row.firstCell + columns] - cells_.ends[row.firstCell];
    line.clear();
    // The cells, their padding, at most three bytes around each and the brackets.
    line.reserve(bytes + (layoutWidth_ - row.width) + 3 * columns + 6);
    line += "  [";
    for (std::size_t j = 0; j < columns; ++j) {
        line += j == 0 ? " " : j == barBefore_ ? " | " : "  ";
        line.append(widths_[j] - cells_.widths[row.firstCell + j], ' ');
        line += cells_.text(row.firstCell + j);
    }
    line += " ]\n";
    row.layout = layout_;
    return line;
}

} // namespace

std::string formulaText(const Formula& formula) {
    TextWriter writer(formula.size() * 4);
    writer.formula(formula);
    return writer.take();
}

std::string writeText(const StepsDocument& document) {
    TextWriter writer(shownValueCount(document) * 24);
    for (const StepsBlock& block : document.blocks) {
        if (!std::holds_alternative<MatrixBlock>(block) &&
            !std::holds_alternative<SentenceBlock>(block)) {
            writer.writeMatrices();
        }
        std::visit(writer, block);
    }
    writer.writeMatrices();
    return writer.take();
}

} // namespace engine::steps
