// The HTML form: a whole UTF-8 document with a small style sheet; indices as subscripts, each
// matrix a table with a rule before the right-hand sides, each pivot column's operations a list.

#include "engine/steps/exact_row.h"
#include "engine/steps/steps_document.h"
#include "engine/steps/steps_forms.h"

#include <string>
#include <vector>

namespace engine::steps {
namespace {

constexpr std::string_view head =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>Steps of the elimination</title>\n"
    "<style>\n"
    "body { font-family: serif; }\n"
    "table.matrix { border-collapse: collapse; margin: 0.4em 1.5em; border-left: 1px solid; "
    "border-right: 1px solid; }\n"
    "table.matrix td { padding: 0.1em 0.5em; text-align: right; white-space: nowrap; }\n"
    "table.matrix td.b { border-left: 1px solid; }\n"
    "ul.operations { list-style: none; margin: 0.4em 0; }\n"
    "p.formulas { margin-left: 1.5em; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";

// Our own texts and numbers only, but escaped all the same.
void appendEscaped(std::string& html, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
}

class HtmlWriter : public StepsWriter {
public:
    // `expected`: about how long the document will be.
    HtmlWriter(ValueWriter& values, std::size_t expected) : values_(values) {
        html_.reserve(head.size() + expected);
        html_ += head;
    }

    std::string take() {
        html_ += "</body>\n</html>\n";
        return std::move(html_);
    }

    void title(std::string_view text) override {
        html_ += "<h1>";
        appendEscaped(html_, text);
        html_ += "</h1>\n";
    }
    void section(const Formula& heading) override {
        html_ += "<h2>";
        append(heading);
        html_ += "</h2>\n";
    }
    void sentence(const Formula& words) override {
        html_ += "<p>";
        append(words);
        html_ += "</p>\n";
    }
    void formulas(const std::vector<Formula>& lines) override {
        html_ += "<p class=\"formulas\">";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            html_ += i == 0 ? "" : "<br>\n";
            append(lines[i]);
        }
        html_ += "</p>\n";
    }
    void matrix(const std::vector<Formula>& operations, const MatrixSnapshot& matrix) override;

private:
    void append(const Formula& formula) {
        for (const Piece& piece : formula) {
            append(piece);
        }
    }
    void append(const Piece& piece);
    void appendSymbol(char letter, std::size_t index) {
        html_ += letter;
        html_ += "<sub>";
        html_ += std::to_string(index);
        html_ += "</sub>";
    }

    ValueWriter& values_;
    std::string html_;
};

void HtmlWriter::append(const Piece& piece) {
    switch (piece.atom) {
    case Atom::prose:
        return appendEscaped(html_, piece.prose);
    case Atom::comma:
        appendEscaped(html_, piece.prose);
        html_ += ' ';
        return;
    case Atom::value:
        return appendUnicodeText(html_, piece.value); // digits, signs and separators only
    case Atom::coefficient: {
        const bool grouped = needsParentheses(piece.value);
        html_ += grouped ? "(" : "";
        appendUnicodeText(html_, piece.value);
        html_ += grouped ? ")\u00b7" : "\u00b7";
        return;
    }
    case Atom::variable:
        return appendSymbol('x', piece.index);
    case Atom::row:
        return appendSymbol('R', piece.index);
    case Atom::equation:
        return appendSymbol('E', piece.index);
    case Atom::parameter:
        return appendSymbol('t', piece.index);
    default:
        html_ += piece.atom == Atom::vector ? "<b>x</b>" : unicodeOperator(piece.atom);
        return;
    }
}

void HtmlWriter::matrix(const std::vector<Formula>& operations, const MatrixSnapshot& matrix) {
    if (!operations.empty()) {
        html_ += "<ul class=\"operations\">\n";
        for (const Formula& operation : operations) {
            html_ += "<li>";
            append(operation);
            html_ += "</li>\n";
        }
        html_ += "</ul>\n";
    }
    const std::size_t columns = matrix.columnCount();
    html_ += "<table class=\"matrix\">\n";
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        const ExactRow& row = matrix.row(i);
        html_ += "<tr>";
        for (std::size_t j = 0; j < columns; ++j) {
            html_ += j + 1 == columns ? "<td class=\"b\">" : "<td>";
            appendUnicodeText(html_, values_(row.numerator(j), row.denominator()));
            html_ += "</td>";
        }
        html_ += "</tr>\n";
    }
    html_ += "</table>\n";
}

} // namespace

std::string stepsHtml(const WorkedElimination& worked, const StepsChoices& choices) {
    ValueWriter values(choices.values);
    HtmlWriter writer(values, shownValueCount(worked, choices) * 40);
    writeSteps(worked, choices, values, writer);
    return writer.take();
}

} // namespace engine::steps
