// The LaTeX form. Only amsmath, geometry and graphicx are needed. Every displayed formula and
// matrix sits in a box that is shrunk to the line width when it is wider, so a 20 x 20 system
// of 15-digit numbers makes no overfull box; matrices are arrays (pmatrix stops at 10
// columns) with a bar before the right-hand side, and a pivot column's operations are stacked
// over the arrow that leads to the matrix after them.

#include "engine/number_text.h"
#include "engine/steps/exact_row.h"
#include "engine/steps/steps_document.h"
#include "engine/steps/steps_forms.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::steps {
namespace {

// The box's natural width, or the line width when that is smaller; rows a little apart, so that
// fractions in neighbouring rows do not touch (the box keeps the setting to itself).
constexpr std::string_view fitOpen =
    "\\begin{center}\n\\resizebox{\\ifdim\\width>\\linewidth\\linewidth\\else\\width\\fi}{!}{"
    "\\renewcommand{\\arraystretch}{1.3}$\\displaystyle ";
constexpr std::string_view fitClose = "$}\n\\end{center}\n";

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

void appendSymbol(std::string& text, std::string_view letter, std::size_t index) {
    text += letter;
    text += "_{";
    text += std::to_string(index);
    text += '}';
}

std::string_view operatorLatex(Atom atom) {
    switch (atom) {
    case Atom::vector:
        return "\\mathbf{x}";
    case Atom::matrixA:
        return "A";
    case Atom::augmented:
        return "[A \\mid b]";
    case Atom::negative:
    case Atom::minus:
        return "-";
    case Atom::plus:
        return "+";
    case Atom::equals:
        return "=";
    case Atom::approximately:
        return "\\approx ";
    case Atom::colon:
        // A punctuation atom, so that a leading minus after it reads as a sign, not as a
        // subtraction with space on both sides.
        return "\\mathpunct{:}\\; ";
    case Atom::rightArrow:
        return "\\to ";
    case Atom::swapArrow:
        return "\\leftrightarrow ";
    case Atom::times:
        return "\\cdot ";
    case Atom::open:
        return "(";
    case Atom::close:
        return ")";
    default:
        return {};
    }
}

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

class LatexWriter : public StepsWriter {
public:
    // `expected`: about how long the body will be.
    LatexWriter(ValueWriter& values, std::size_t expected) : values_(values) {
        text_.reserve(expected);
    }

    std::string take() { return std::move(text_); }
    void raw(std::string_view text) { text_ += text; }

    void title(std::string_view text) override {
        text_ += "\\section*{";
        text_ += text;
        text_ += "}\n\n";
    }
    void section(const Formula& heading) override {
        text_ += "\\subsection*{";
        appendRunning(heading);
        text_ += "}\n\n";
    }
    void sentence(const Formula& words) override {
        text_ += "\\begin{sloppypar}\n\\noindent ";
        appendRunning(words);
        text_ += "\n\\end{sloppypar}\n\n";
    }
    void formulas(const std::vector<Formula>& lines) override;
    void matrix(const std::vector<Formula>& operations, const MatrixSnapshot& matrix) override;

private:
    void appendMath(const Formula& formula) {
        for (const Piece& piece : formula) {
            appendMath(piece);
        }
    }
    void appendMath(const Piece& piece);
    void appendRunning(const Formula& formula);
    void appendArray(const MatrixSnapshot& matrix);

    ValueWriter& values_;
    std::string text_;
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
    case Atom::variable:
        return appendSymbol(text_, "x", piece.index);
    case Atom::row:
        return appendSymbol(text_, "R", piece.index);
    case Atom::equation:
        return appendSymbol(text_, "E", piece.index);
    case Atom::parameter:
        return appendSymbol(text_, "t", piece.index);
    case Atom::comma:
        text_ += piece.prose;
        text_ += "\\ ";
        return;
    default:
        text_ += operatorLatex(piece.atom);
        return;
    }
}

// Prose with the math between it in $…$.
void LatexWriter::appendRunning(const Formula& formula) {
    bool inMath = false;
    bool quoteOpen = false;
    for (const Piece& piece : formula) {
        const bool math = piece.atom != Atom::prose;
        if (math != inMath) {
            text_ += '$';
            inMath = math;
        }
        if (math) {
            appendMath(piece);
        } else {
            appendProse(text_, piece.prose, quoteOpen);
        }
    }
    if (inMath) {
        text_ += '$';
    }
}

void LatexWriter::formulas(const std::vector<Formula>& lines) {
    text_ += fitOpen;
    text_ += "\\begin{array}{l}\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        appendMath(lines[i]);
        text_ += i + 1 < lines.size() ? " \\\\\n" : "\n";
    }
    text_ += "\\end{array}";
    text_ += fitClose;
}

void LatexWriter::appendArray(const MatrixSnapshot& matrix) {
    const std::size_t columns = matrix.columnCount();
    text_ += "\\left(\\begin{array}{";
    text_.append(columns - 1, 'r');
    text_ += "|r}\n";
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        const ExactRow& row = matrix.row(i);
        for (std::size_t j = 0; j < columns; ++j) {
            text_ += j == 0 ? "" : " & ";
            appendValue(text_, values_(row.numerator(j), row.denominator()));
        }
        text_ += i + 1 < matrix.rowCount() ? " \\\\\n" : "\n";
    }
    text_ += "\\end{array}\\right)";
}

void LatexWriter::matrix(const std::vector<Formula>& operations, const MatrixSnapshot& matrix) {
    text_ += fitOpen;
    if (!operations.empty()) {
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

constexpr std::string_view documentOpen = "\\documentclass[a4paper]{article}\n"
                                          "\\usepackage[margin=2cm]{geometry}\n"
                                          "\\usepackage{amsmath}\n"
                                          "\\usepackage{graphicx}\n"
                                          "\\begin{document}\n";
constexpr std::string_view documentClose = "\\end{document}\n";

// A value with its ≈ and a power of ten takes about 40 characters here.
constexpr std::size_t charactersPerValue = 40;

std::string body(const WorkedElimination& worked, const StepsChoices& choices,
                 std::string_view open, std::string_view close) {
    ValueWriter values(choices.values);
    LatexWriter writer(values, open.size() + shownValueCount(worked, choices) * charactersPerValue);
    writer.raw(open);
    writeSteps(worked, choices, values, writer);
    writer.raw(close);
    return writer.take();
}

} // namespace

std::string stepsLatexBody(const WorkedElimination& worked, const StepsChoices& choices) {
    return body(worked, choices, {}, {});
}

std::string stepsLatexDocument(const WorkedElimination& worked, const StepsChoices& choices) {
    return body(worked, choices, documentOpen, documentClose);
}

} // namespace engine::steps
