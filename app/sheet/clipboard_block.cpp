#include "app/sheet/clipboard_block.h"

#include "app/sheet/sheet_range.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace app {

namespace {

// One character of a line of the clipboard's text, and whether it stood inside a quoted field: a
// quoted character is never a separator, a line end or a blank to trim. An empty quoted field
// leaves a mark that holds no character, so that it still counts as a field.
struct BlockChar {
    enum class Kind : char { plain, quoted, emptyField };
    QChar c;
    Kind kind = Kind::plain;
};
using BlockLine = QList<BlockChar>;

enum class Separator { tab, semicolon, comma, spaces };

bool isSpace(QChar c) {
    return c == u' ' || c == QChar::Nbsp;
}

bool isPlain(const BlockChar& c) {
    return c.kind == BlockChar::Kind::plain;
}

bool isSpace(const BlockChar& c) {
    return isPlain(c) && isSpace(c.c);
}

// A quote opens a quoted field only where a field may start: at a line's start, or after a
// separator or a blank. Elsewhere (12") it is a character like any other.
bool opensField(const QString& text, qsizetype at) {
    if (at == 0) {
        return true;
    }
    const QChar before = text[at - 1];
    return before == u'\n' || before == u'\r' || before == u'\t' || before == u';' ||
           before == u',' || isSpace(before);
}

// The quote that closes the field opened at open, a doubled quote being one quote inside it;
// -1 when none does, and the opening quote is then a character like any other. A field that
// closes is read to its end; one that does not leaves only doubled quotes after it, so that each
// later field closes at its own quotes: however many quotes a text holds, it is searched once
// more at most.
qsizetype closingQuote(const QString& text, qsizetype open) {
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text[i] == u'"') {
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                ++i;
                continue;
            }
            return i;
        }
    }
    return -1;
}

// The text's lines (LF or CR LF) one at a time, quoted fields taken out of their quotes; a line
// end inside quotes belongs to the field.
class LineReader {
public:
    explicit LineReader(const QString& text) : text_(text) {}

    // The next line into `line`; false when the last one has been read.
    bool next(BlockLine& line) {
        if (at_ > text_.size()) {
            return false;
        }
        line.clear(); // keeps its capacity: one line's worth is held at a time
        while (at_ < text_.size() && text_[at_] != u'\n') {
            take(line);
        }
        ++at_; // past the line feed, or past the text's end after its last line
        if (!line.isEmpty() && isPlain(line.back()) && line.back().c == u'\r') {
            line.removeLast();
        }
        return true;
    }

private:
    // The character at at_, or the quoted field that opens there.
    void take(BlockLine& line) {
        if (text_[at_] == u'"' && opensField(text_, at_)) {
            if (const qsizetype close = closingQuote(text_, at_); close >= 0) {
                appendQuoted(line, close);
                at_ = close + 1;
                return;
            }
        }
        line.append({text_[at_], BlockChar::Kind::plain});
        ++at_;
    }

    void appendQuoted(BlockLine& line, qsizetype close) const {
        if (close == at_ + 1) {
            line.append({QChar(), BlockChar::Kind::emptyField});
        }
        for (qsizetype i = at_ + 1; i < close; ++i) {
            line.append({text_[i], BlockChar::Kind::quoted});
            if (text_[i] == u'"') {
                ++i; // the second quote of a doubled one
            }
        }
    }

    const QString& text_;
    qsizetype at_ = 0;
};

Separator separatorOf(const BlockLine& line, QChar decimalSymbol) {
    bool semicolon = false;
    bool comma = false;
    for (const BlockChar& c : line) {
        if (!isPlain(c)) {
            continue;
        }
        if (c.c == u'\t') {
            return Separator::tab;
        }
        semicolon = semicolon || c.c == u';';
        comma = comma || c.c == u',';
    }
    if (semicolon) {
        return Separator::semicolon;
    }
    // Where the comma is the decimal symbol, 1,5 is a number, not two cells.
    if (comma && decimalSymbol != u',') {
        return Separator::comma;
    }
    return Separator::spaces;
}

bool separates(const BlockChar& c, Separator separator) {
    if (!isPlain(c)) {
        return false;
    }
    switch (separator) {
    case Separator::tab:
        return c.c == u'\t';
    case Separator::semicolon:
        return c.c == u';';
    case Separator::comma:
        return c.c == u',';
    case Separator::spaces:
        return isSpace(c.c);
    }
    return false;
}

// A field's characters: [first, end) of its line.
struct Field {
    qsizetype first = 0;
    qsizetype end = 0;
};

// Calls cell(field) for each of the line's fields in their order.
template <typename Cell> void forEachField(const BlockLine& line, Separator separator, Cell cell) {
    qsizetype first = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!separates(line[i], separator)) {
            continue;
        }
        // A run of blanks is one separator, and blanks at the line's ends separate nothing.
        if (separator != Separator::spaces || i > first) {
            cell(Field{first, i});
        }
        first = i + 1;
    }
    if (separator != Separator::spaces || line.size() > first) {
        cell(Field{first, line.size()});
    }
}

// The field without its leading and trailing blanks (quoted ones stay).
Field trimmed(const BlockLine& line, Field field) {
    while (field.first < field.end && isSpace(line[field.first])) {
        ++field.first;
    }
    while (field.end > field.first && isSpace(line[field.end - 1])) {
        --field.end;
    }
    return field;
}

// Whether the field's cell is not empty, without making its text.
bool holdsText(const BlockLine& line, Field field) {
    field = trimmed(line, field);
    return std::any_of(line.cbegin() + field.first, line.cbegin() + field.end,
                       [](const BlockChar& c) { return c.kind != BlockChar::Kind::emptyField; });
}

// A minus sign or an en dash before a digit, as word processors and web pages write a negative
// number, becomes the hyphen-minus that numbers are read with.
bool isTypographicMinus(const QString& text, qsizetype at) {
    const char16_t c = text[at].unicode();
    return (c == u'\u2212' || c == u'\u2013') && at + 1 < text.size() && text[at + 1] >= u'0' &&
           text[at + 1] <= u'9';
}

QString cellText(const BlockLine& line, Field field) {
    field = trimmed(line, field);
    QString text;
    for (qsizetype i = field.first; i < field.end; ++i) {
        if (line[i].kind != BlockChar::Kind::emptyField) {
            text += line[i].c;
        }
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isTypographicMinus(text, i)) {
            text[i] = u'-';
        }
    }
    return text;
}

bool isBlank(const BlockLine& line) {
    return std::all_of(line.cbegin(), line.cend(), [](const BlockChar& c) { return isSpace(c); });
}

// The block read line by line: its size and occupied part counted over every line, the texts
// made only for the cells within the size kept.
class BlockBuilder {
public:
    BlockBuilder(QChar decimalSymbol, BlockSize kept)
        : decimalSymbol_(decimalSymbol), kept_(kept) {}

    void add(const BlockLine& line) {
        if (isBlank(line)) {
            ++emptyLines_; // a row only if a line with cells follows
            return;
        }
        addEmptyRows();
        const qsizetype row = block_.size.rows++;
        if (row < kept_.rows) {
            block_.texts.append(QStringList());
        }
        qsizetype column = 0;
        forEachField(line, separatorOf(line, decimalSymbol_),
                     [&](Field field) { addCell(line, field, row, column++); });
        block_.size.columns = std::max(block_.size.columns, column);
    }

    // The empty lines at the end are left out: they add no row.
    CellBlock finish() {
        const qsizetype width = std::min(block_.size.columns, kept_.columns);
        for (QStringList& row : block_.texts) {
            while (row.size() < width) {
                row << QString();
            }
        }
        return block_;
    }

private:
    void addEmptyRows() {
        block_.size.rows += emptyLines_;
        emptyLines_ = 0;
        while (block_.texts.size() < std::min(block_.size.rows, kept_.rows)) {
            block_.texts.append(QStringList());
        }
    }

    void addCell(const BlockLine& line, Field field, qsizetype row, qsizetype column) {
        bool holds = false;
        if (row < kept_.rows && column < kept_.columns) {
            block_.texts.back() << cellText(line, field);
            holds = !block_.texts.back().back().isEmpty();
        } else {
            holds = holdsText(line, field);
        }
        if (holds) {
            block_.occupied.rows = row + 1;
            block_.occupied.columns = std::max(block_.occupied.columns, column + 1);
        }
    }

    QChar decimalSymbol_;
    BlockSize kept_;
    CellBlock block_;
    qsizetype emptyLines_ = 0;
};

bool splitsALoneColumn(QChar c, QChar decimalSymbol) {
    return isSpace(c) || c == u';' || (c == u',' && decimalSymbol != u',');
}

// Whether the cell must be written in quotes to be read back as itself: it holds what ends a
// cell or a line, a quote that could open or close a field, or blanks at an end that reading
// trims; in a block of one column, whose lines hold no tab, also what such a line is split at.
bool needsQuotes(const QString& cell, bool oneColumn, QChar decimalSymbol) {
    if (!cell.isEmpty() && (isSpace(cell.front()) || isSpace(cell.back()))) {
        return true;
    }
    return std::any_of(cell.cbegin(), cell.cend(), [&](QChar c) {
        return c == u'\t' || c == u'\n' || c == u'\r' || c == u'"' ||
               (oneColumn && splitsALoneColumn(c, decimalSymbol));
    });
}

QString quoted(QString cell) {
    return u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

CellBlock parseCellBlock(const QString& text, QChar decimalSymbol, BlockSize kept) {
    LineReader lines(text);
    BlockBuilder block(decimalSymbol, kept);
    BlockLine line;
    while (lines.next(line)) {
        block.add(line);
    }
    return block.finish();
}

CellBlock withoutTrailingEmpties(CellBlock block) {
    block.size = block.occupied;
    block.texts.resize(std::min(block.texts.size(), block.size.rows));
    for (QStringList& row : block.texts) {
        row.resize(std::min(row.size(), block.size.columns));
    }
    return block;
}

bool holdsSeveralCells(const CellBlock& block) {
    return block.size.rows > 1 || (block.size.rows == 1 && block.size.columns > 1);
}

QString blockAsText(const CellTexts& block, QChar decimalSymbol) {
    const bool oneColumn = !block.isEmpty() && block.front().size() == 1;
    QStringList lines;
    for (const QStringList& row : block) {
        QStringList cells;
        for (const QString& cell : row) {
            cells << (needsQuotes(cell, oneColumn, decimalSymbol) ? quoted(cell) : cell);
        }
        lines << cells.join(u'\t');
    }
    // An empty last line would read as the text's end; its empty cell is an empty quoted field.
    if (oneColumn && lines.back().isEmpty()) {
        lines.back() = QStringLiteral("\"\"");
    }
    return lines.join(u'\n');
}

QString blockAsHtml(const CellTexts& block) {
    QString html = QStringLiteral(
        "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"><table>");
    for (const QStringList& row : block) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row) {
            html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void copySelectionToClipboard(const TStringGrid& grid, QChar decimalSymbol) {
    const CellTexts block = rangeTexts(grid, selectedRange(grid));
    auto* data = new QMimeData;
    data->setText(blockAsText(block, decimalSymbol));
    data->setHtml(blockAsHtml(block));
    QGuiApplication::clipboard()->setMimeData(data);
}

CellBlock clipboardBlock(QChar decimalSymbol, BlockSize kept) {
    return parseCellBlock(QGuiApplication::clipboard()->text(), decimalSymbol, kept);
}

} // namespace app
