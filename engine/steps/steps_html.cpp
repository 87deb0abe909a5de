// The HTML form: a whole UTF-8 document with a small style sheet; indices as subscripts, each
// matrix a table in square brackets with a rule before the right-hand sides, each pivot column's
// operations a list. The brackets are the borders of a narrow empty cell at each end of every row
// (the outer side, and the first and last rows' top and bottom as the ticks), not of the table:
// two plain vertical lines read as a determinant, and cell borders stay with a table pasted into
// a word processor. So that they do, the style sheet selects cells by one class name each, which
// word processors' HTML import reads, where it skips "table td.b" and "tr:first-child": a bracket
// cell's class says which ticks it has. Each table sits in a box of its own that scrolls
// sideways, so a wide matrix never widens the page.

#include "engine/steps/steps_notation.h"
#include "engine/steps/steps_writers.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
    "div.matrix-box { overflow-x: auto; margin: 0.4em 1.5em; }\n"
    "table.matrix { border-collapse: collapse; }\n"
    "td { padding: 0.1em 0.5em; text-align: right; white-space: nowrap; }\n"
    ".b { border-left: 1px solid currentColor; }\n"
    ".open, .open-top, .open-bottom, .open-both { border-left: 1px solid currentColor; }\n"
    ".close, .close-top, .close-bottom, .close-both { border-right: 1px solid currentColor; }\n"
    ".open-top, .close-top, .open-both, .close-both { border-top: 1px solid currentColor; }\n"
    ".open-bottom, .close-bottom, .open-both, .close-both "
    "{ border-bottom: 1px solid currentColor; }\n"
    ".open, .open-top, .open-bottom, .open-both, .close, .close-top, .close-bottom, .close-both "
    "{ width: 0.35em; padding: 0; }\n"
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

// The Unicode operators, with the vector of the variables in bold.
constexpr AtomTable htmlOperators = withRow(unicodeOperators, {Atom::vector, "<b>x</b>"});

// Where a row of a matrix is, which decides its brackets' ticks: the first row has them at the
// top, the last at the bottom, the one row of a matrix of one row at both.
enum RowPlace : std::size_t { inside, top, bottom, both, rowPlaces };
constexpr std::array<std::string_view, rowPlaces> openCell = {
    "<td class=\"open\"></td>", "<td class=\"open-top\"></td>", "<td class=\"open-bottom\"></td>",
    "<td class=\"open-both\"></td>"};
constexpr std::array<std::string_view, rowPlaces> closeCell = {
    "<td class=\"close\"></td></tr>\n", "<td class=\"close-top\"></td></tr>\n",
    "<td class=\"close-bottom\"></td></tr>\n", "<td class=\"close-both\"></td></tr>\n"};

RowPlace placeOf(std::size_t i, std::size_t rows) {
    const bool first = i == 0;
    const bool last = i + 1 == rows;
    return first && last ? both : first ? top : last ? bottom : inside;
}

class HtmlWriter {
public:
    // `expected`: about how long the document will be.
    explicit HtmlWriter(std::size_t expected) {
        html_.reserve(head.size() + expected);
        html_ += head;
    }

    std::string take() {
        html_ += "</body>\n</html>\n";
        return std::move(html_);
    }

    void operator()(const TitleBlock& title) {
        html_ += "<h1>";
        appendEscaped(html_, title.text);
        html_ += "</h1>\n";
    }
    void operator()(const SectionBlock& section) {
        html_ += "<h2>";
        append(section.heading);
        html_ += "</h2>\n";
    }
    void operator()(const SentenceBlock& sentence) {
        html_ += "<p>";
        append(sentence.words);
        html_ += "</p>\n";
    }
    void operator()(const FormulasBlock& formulas) {
        html_ += "<p class=\"formulas\">";
        for (std::size_t i = 0; i < formulas.lines.size(); ++i) {
            html_ += i == 0 ? "" : "<br>\n";
            append(formulas.lines[i]);
        }
        html_ += "</p>\n";
    }
    void operator()(const MatrixBlock& matrix);

private:
    void append(const Formula& formula) {
        for (const Piece& piece : formula) {
            append(piece);
        }
    }
    void append(const Piece& piece);
    void operations(const std::vector<Formula>& operations);
    const std::string& tableRow(const ShownRow& row, RowPlace place, std::size_t rightColumns);

    std::string html_;
    // Each shown row as a table row in each place it takes, written once however many matrices
    // show it there (a swap moves a row from the first place to the last).
    std::unordered_map<const ShownRow*, std::array<std::string, rowPlaces>> tableRows_;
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
    case Atom::signPower:
        html_ += "(\u22121)<sup>";
        html_ += std::to_string(piece.index);
        html_ += "</sup>";
        return;
    default:
        if (const std::string_view letter = textOf(letters, piece.atom); !letter.empty()) {
            html_ += letter;
            html_ += "<sub>";
            html_ += std::to_string(piece.index);
            html_ += "</sub>";
        } else {
            html_ += textOf(htmlOperators, piece.atom);
        }
        return;
    }
}

void HtmlWriter::operations(const std::vector<Formula>& operations) {
    if (operations.empty()) {
        return;
    }
    html_ += "<ul class=\"operations\">\n";
    for (const Formula& operation : operations) {
        html_ += "<li>";
        append(operation);
        html_ += "</li>\n";
    }
    html_ += "</ul>\n";
}

// A row is shown in matrices of one shape only, so its bar is always in the same place.
const std::string& HtmlWriter::tableRow(const ShownRow& row, RowPlace place,
                                        std::size_t rightColumns) {
    std::string& html = tableRows_[&row][place];
    if (html.empty()) {
        html += "<tr>";
        html += openCell[place];
        for (std::size_t j = 0; j < row.size(); ++j) {
            html +=
                rightColumns > 0 && j + rightColumns == row.size() ? "<td class=\"b\">" : "<td>";
            appendUnicodeText(html, row[j]);
            html += "</td>";
        }
        html += closeCell[place];
    }
    return html;
}

void HtmlWriter::operator()(const MatrixBlock& matrix) {
    operations(matrix.operations);
    html_ += "<div class=\"matrix-box\"><table class=\"matrix\">\n";
    for (std::size_t i = 0; i < matrix.rows.size(); ++i) {
        html_ += tableRow(*matrix.rows[i], placeOf(i, matrix.rows.size()), matrix.rightColumns);
    }
    html_ += "</table></div>\n";
}

} // namespace

std::string writeHtml(const StepsDocument& document) {
    HtmlWriter writer(shownValueCount(document) * 40);
    for (const StepsBlock& block : document.blocks) {
        std::visit(writer, block);
    }
    return writer.take();
}

} // namespace engine::steps
