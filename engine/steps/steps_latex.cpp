// The LaTeX form. Only amsmath, geometry and graphicx are needed. Every displayed formula and
// matrix sits in a box that is shrunk to the line width when it is wider, so a 20 x 20 system
// of 15-digit numbers makes no overfull box; matrices are arrays (pmatrix stops at 10
// columns) with a bar before the right-hand side, and a pivot column's operations are stacked
// over the arrow that leads to the matrix after them, or, when there are many, listed above it.

#include "engine/number_text.h"
#include "engine/steps/steps_notation.h"
#include "engine/steps/steps_writers.h"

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
    text_.append(columns - 1, 'r');
    text_ += "|r}\n";
    for (std::size_t i = 0; i < matrix.rows.size(); ++i) {
        text_ += arrayRow(*matrix.rows[i]);
        text_ += i + 1 < matrix.rows.size() ? " \\\\\n" : "\n";
    }
    text_ += "\\end{array}\\right)";
}

// Up to this many operations stand over the arrow; more would be unreadable at script size.
constexpr std::size_t operationsOverArrow = 4;

void LatexWriter::operator()(const MatrixBlock& matrix) {
    const std::vector<Formula>& operations = matrix.operations;
    if (operations.size() > operationsOverArrow) {
        appendOperationList(operations);
    }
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
    appendArray(matrix);
    text_ += fitClose;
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
