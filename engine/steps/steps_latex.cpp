// The LaTeX form. Only amsmath, amssymb (for the check mark), geometry and graphicx are needed.
// Every displayed formula and matrix sits in a box that is shrunk to the line width when it is
// wider, so a 20 x 20 system of 15-digit numbers makes no overfull box; matrices are arrays
// (pmatrix stops at 10 columns) with a bar before the right-hand side, and a pivot column's
// operations are stacked over the arrow that leads to the matrix after them, or, when there are
// many, listed above it.

#include "engine/number_text.h"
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

// The box's natural width, or the line width when that is smaller; rows a little apart, so that
// fractions in neighbouring rows do not touch (the box keeps the setting to itself).
constexpr std::string_view fitOpen =
    "\\begin{center}\n\\resizebox{\\ifdim\\width>\\linewidth\\linewidth\\else\\width\\fi}{!}{"
    "\\renewcommand{\\arraystretch}{1.3}$\\displaystyle ";
constexpr std::string_view fitClose = "$}\n\\end{center}\n\n";

void appendValue(std::string& text, const ShownValue& value) {
    if (value.approximate) {
        text += "\\approx ";
    }
    if (value.negative) {
        text += '-';
    }
    if (value.shape == ShownValue::Shape::fraction) {
        text += "\\frac{";
        text += value.digits;
        text += "}{";
        text += value.denominator;
        text += '}';
        return;
    }
    const std::string_view digits = value.digits;
    const std::size_t comma = digits.find(',');
    if (comma == std::string_view::npos) {
        text += digits;
    } else {
        text += digits.substr(0, comma);
        text += "{,}"; // a comma separator, without the space math gives a comma
        text += digits.substr(comma + 1);
    }
    if (value.powerOfTen) {
        text += "\\cdot 10^{";
        text += formatInteger(*value.powerOfTen);
        text += '}';
    }
}

constexpr AtomTable latexOperators = atomTable({
    {Atom::vector, "\\mathbf{x}"},
    {Atom::matrixA, "A"},
    {Atom::augmented, "[A \\mid b]"},
    {Atom::negative, "-"},
    {Atom::plus, "+"},
    {Atom::minus, "-"},
    {Atom::equals, "="},
    {Atom::approximately, "\\approx "},
    // A punctuation atom, so that a leading minus after it reads as a sign, not as a subtraction
    // with space on both sides.
    {Atom::colon, "\\mathpunct{:}\\; "},
    {Atom::rightArrow, "\\to "},
    {Atom::swapArrow, "\\leftrightarrow "},
    {Atom::assigns, "="},
    {Atom::times, "\\cdot "},
    {Atom::determinant, "\\det A"},
    {Atom::product, "\\cdot "},
    {Atom::checkMark, "\\ \\checkmark"},
    {Atom::withIdentity, "[A \\mid I]"},
    {Atom::identityWithInverse, "[I \\mid A^{-1}]"},
    {Atom::inverseOfA, "A^{-1}"},
    {Atom::identity, "I"},
    {Atom::open, "("},
    {Atom::close, ")"},
});

// Prose as running text: LaTeX's special characters escaped, double quotes as `` and ''.
void appendProse(std::string& text, std::string_view words, bool& quoteOpen) {
    for (const char c : words) {
        switch (c) {
        case '"':
            text += quoteOpen ? "''" : "``";
            quoteOpen = !quoteOpen;
            break;
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        case '}':
            text += '\\';
            text += c;
            break;
        default:
            text += c;
        }
    }
}

class LatexWriter {
public:
    // `expected`: about how long the body will be.
    explicit LatexWriter(std::size_t expected) { text_.reserve(expected); }

    std::string take() { return std::move(text_); }
    void raw(std::string_view text) { text_ += text; }

    void operator()(const TitleBlock& title) {
        text_ += "\\section*{";
        text_ += title.text;
        text_ += "}\n\n";
    }
    void operator()(const SectionBlock& section) {
        text_ += "\\subsection*{";
        appendRunning(section.heading);
        text_ += "}\n\n";
    }
    void operator()(const SentenceBlock& sentence) {
        text_ += "\\begin{sloppypar}\n\\noindent ";
        appendRunning(sentence.words);
        text_ += "\n\\end{sloppypar}\n\n";
    }
    void operator()(const FormulasBlock& formulas);
    void operator()(const MatrixBlock& matrix);

private:
    void appendMath(const Formula& formula) {
        for (std::size_t i = 0; i < formula.size(); ++i) {
            appendMath(formula, i);
        }
    }
    // Piece i, with a dot after a coefficient of an equation's name: "-2\cdot E_{1}", where
    // 2E_{1} would read like a power of ten.
    void appendMath(const Formula& formula, std::size_t i) {
        appendMath(formula[i]);
        if (formula[i].atom == Atom::coefficient && i + 1 < formula.size() &&
            formula[i + 1].atom == Atom::equation) {
            text_ += "\\cdot ";
        }
    }
    void appendMath(const Piece& piece);
    void appendRunning(const Formula& formula);
    void appendArray(const MatrixBlock& matrix);
    void appendColumns(const MatrixBlock& matrix, std::size_t from, std::size_t to);
    void appendOperationList(const std::vector<Formula>& operations);
    const std::string& arrayRow(const ShownRow& row);

    std::string text_;
    // Each shown row as a row of an array, written once however many matrices show it.
    std::unordered_map<const ShownRow*, std::string> arrayRows_;
};

void LatexWriter::appendMath(const Piece& piece) {
    switch (piece.atom) {
    case Atom::value:
        appendValue(text_, piece.value);
        return;
    case Atom::coefficient: {
        const bool grouped = piece.value.approximate || piece.value.powerOfTen.has_value();
        text_ += grouped ? "(" : "";
        appendValue(text_, piece.value);
        text_ += grouped ? ")\\," : "";
        return;
    }
    case Atom::comma:
        text_ += piece.prose;
        text_ += "\\ ";
        return;
    case Atom::signPower:
        text_ += "(-1)^{";
        text_ += std::to_string(piece.index);
        text_ += '}';
        return;
    default:
        if (const std::string_view letter = textOf(letters, piece.atom); !letter.empty()) {
            text_ += letter;
            text_ += "_{";
            text_ += std::to_string(piece.index);
            text_ += '}';
        } else {
            text_ += textOf(latexOperators, piece.atom);
        }
        return;
    }
}

// Prose with the math between it in $…$.
void LatexWriter::appendRunning(const Formula& formula) {
    bool inMath = false;
    bool quoteOpen = false;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const Piece& piece = formula[i];
        const bool math = piece.atom != Atom::prose;
        if (math != inMath) {
            text_ += '$';
            inMath = math;
        }
        if (math) {
            appendMath(formula, i);
        } else {
            appendProse(text_, piece.prose, quoteOpen);
        }
    }
    if (inMath) {
        text_ += '$';
    }
}

void LatexWriter::operator()(const FormulasBlock& formulas) {
    const std::vector<Formula>& lines = formulas.lines;
    text_ += fitOpen;
    text_ += "\\begin{array}{l}\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        appendMath(lines[i]);
        text_ += i + 1 < lines.size() ? " \\\\\n" : "\n";
    }
    text_ += "\\end{array}";
    text_ += fitClose;
}

const std::string& LatexWriter::arrayRow(const ShownRow& row) {
    auto [at, first] = arrayRows_.try_emplace(&row);
    std::string& text = at->second;
    if (first) {
        for (std::size_t j = 0; j < row.size(); ++j) {
            text += j == 0 ? "" : " & ";
            appendValue(text, row[j]);
        }
    }
    return text;
}

void LatexWriter::appendArray(const MatrixBlock& matrix) {
    const std::size_t columns = matrix.columnCount();
    text_ += "\\left(\\begin{array}{";
    text_.append(columns - matrix.rightColumns, 'r');
    text_ += matrix.rightColumns > 0 ? "|" : "";
    text_.append(matrix.rightColumns, 'r');
    text_ += "}\n";
    for (std::size_t i = 0; i < matrix.rows.size(); ++i) {
        text_ += arrayRow(*matrix.rows[i]);
        text_ += i + 1 < matrix.rows.size() ? " \\\\\n" : "\n";
    }
    text_ += "\\end{array}\\right)";
}

// Up to this many operations stand over the arrow; more would be unreadable at script size.
constexpr std::size_t operationsOverArrow = 4;

// About how wide a cell is set, in points of 10 pt type: a digit is 5 pt wide, a fraction in an
// array cell is set in script-size digits of about 3.5 pt, and each column has 10 pt of space
// around it. An estimate, which only decides where a wide matrix is split.
double cellWidth(const ShownValue& value) {
    const double sign = (value.negative ? 7.8 : 0) + (value.approximate ? 7.8 : 0);
    const double power = value.powerOfTen ? 25 : 0;
    const double digits =
        value.shape == ShownValue::Shape::fraction
            ? 3.5 * double(std::max(value.digits.size(), value.denominator.size())) + 2
            : 5.0 * double(value.digits.size());
    return 10 + sign + power + digits;
}

// The line of the LaTeX document's A4 page with 2 cm margins, in points; a box is shrunk to it
// by no more than to 60 %.
constexpr double lineWidth = 483.7;
constexpr double widestToShrink = lineWidth / 0.6;

// Where a matrix [A | I] too wide to shrink to 60 % is cut into blocks of columns, each as wide
// as can be shrunk that far: the first column of each block after the first.
std::vector<std::size_t> columnBlockStarts(const MatrixBlock& matrix) {
    std::vector<std::size_t> starts{0};
    double width = 0;
    for (std::size_t j = 0; j < matrix.columnCount(); ++j) {
        double column = 0;
        for (const ShownRow* row : matrix.rows) {
            column = std::max(column, cellWidth((*row)[j]));
        }
        if (width + column > widestToShrink && width > 0) {
            starts.push_back(j);
            width = 0;
        }
        width += column;
    }
    return starts;
}

void LatexWriter::operator()(const MatrixBlock& matrix) {
    const std::vector<Formula>& operations = matrix.operations;
    if (operations.size() > operationsOverArrow) {
        appendOperationList(operations);
    }
    const std::vector<std::size_t> blocks =
        matrix.rightColumns > 1 ? columnBlockStarts(matrix) : std::vector<std::size_t>{0};
    text_ += fitOpen;
    if (operations.size() > operationsOverArrow) {
        text_ += "\\longrightarrow\n";
    } else if (!operations.empty()) {
        text_ += "\\xrightarrow{\\substack{";
        for (std::size_t o = 0; o < operations.size(); ++o) {
            appendMath(operations[o]);
            text_ += o + 1 < operations.size() ? " \\\\ " : "";
        }
        text_ += "}}\n";
    }
    if (blocks.size() == 1) {
        appendArray(matrix);
    } else {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            text_ += b == 0 ? "" : fitOpen;
            appendColumns(matrix, blocks[b],
                          b + 1 < blocks.size() ? blocks[b + 1] : matrix.columnCount());
            text_ += fitClose;
        }
        return;
    }
    text_ += fitClose;
}

// Columns [from, to) of the matrix as an array of its own, with the matrix's bracket on the left
// of the first block and on the right of the last only.
void LatexWriter::appendColumns(const MatrixBlock& matrix, std::size_t from, std::size_t to) {
    const std::size_t columns = matrix.columnCount();
    const std::size_t bar = columns - matrix.rightColumns;
    text_ += from == 0 ? "\\left(\\begin{array}{" : "\\left.\\begin{array}{";
    for (std::size_t j = from; j < to; ++j) {
        text_ += j == bar ? "|r" : "r";
    }
    text_ += "}\n";
    for (std::size_t i = 0; i < matrix.rows.size(); ++i) {
        for (std::size_t j = from; j < to; ++j) {
            text_ += j == from ? "" : " & ";
            appendValue(text_, (*matrix.rows[i])[j]);
        }
        text_ += i + 1 < matrix.rows.size() ? " \\\\\n" : "\n";
    }
    text_ += to == columns ? "\\end{array}\\right)" : "\\end{array}\\right.";
}

// The operations one a line in normal size, aligned at their arrows, or at their "=" in the
// equals notation.
void LatexWriter::appendOperationList(const std::vector<Formula>& operations) {
    text_ += fitOpen;
    text_ += "\\begin{aligned}\n";
    for (std::size_t o = 0; o < operations.size(); ++o) {
        const Formula& operation = operations[o];
        for (std::size_t i = 0; i < operation.size(); ++i) {
            const Atom atom = operation[i].atom;
            const bool relation =
                atom == Atom::rightArrow || atom == Atom::swapArrow || atom == Atom::assigns;
            text_ += relation ? "&" : "";
            appendMath(operation, i);
        }
        text_ += o + 1 < operations.size() ? " \\\\\n" : "\n";
    }
    text_ += "\\end{aligned}";
    text_ += fitClose;
}

constexpr std::string_view documentOpen = "\\documentclass[a4paper]{article}\n"
                                          "\\usepackage[margin=2cm]{geometry}\n"
                                          "\\usepackage{amsmath}\n"
                                          "\\usepackage{amssymb}\n"
                                          "\\usepackage{graphicx}\n"
                                          "\\begin{document}\n";
constexpr std::string_view documentClose = "\\end{document}\n";

// A value with its ≈ and a power of ten takes about 40 characters here.
constexpr std::size_t charactersPerValue = 40;

std::string body(const StepsDocument& document, std::string_view open, std::string_view close) {
    LatexWriter writer(open.size() + shownValueCount(document) * charactersPerValue);
    writer.raw(open);
    for (const StepsBlock& block : document.blocks) {
        std::visit(writer, block);
    }
    writer.raw(close);
    return writer.take();
}

} // namespace

std::string writeLatexBody(const StepsDocument& document) {
    return body(document, {}, {});
}

std::string writeLatexDocument(const StepsDocument& document) {
    return body(document, documentOpen, documentClose);
}

} // namespace engine::steps
