#include "app/sheet/clipboard_block.h"

#include "app/sheet/sheet_range.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace app {

namespace {

// One character of the clipboard's text, and whether it stood inside a quoted field: a quoted
// character is never a separator, a line end or a blank to trim. An empty quoted field leaves a
// null mark, so that it still counts as a field.
struct BlockChar {
    QChar c;
    bool quoted = false;
};
using BlockLine = QList<BlockChar>;

enum class Separator { tab, semicolon, comma, spaces };

bool isSpace(QChar c) {
    return c == u' ' || c == QChar::Nbsp;
}

bool isSpace(const BlockChar& c) {
    return !c.quoted && isSpace(c.c);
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
// -1 when none does, and the opening quote is then a character like any other.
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

// Appends the quoted field's text, open and close being its quotes; gives where it ends.
qsizetype appendQuoted(BlockLine& line, const QString& text, qsizetype open, qsizetype close) {
    if (close == open + 1) {
        line.append({QChar(), true});
    }
    for (qsizetype i = open + 1; i < close; ++i) {
        line.append({text[i], true});
        if (text[i] == u'"') {
            ++i; // the second quote of a doubled one
        }
    }
    return close;
}

void endLine(QList<BlockLine>& lines) {
    if (!lines.back().isEmpty() && !lines.back().back().quoted && lines.back().back().c == u'\r') {
        lines.back().removeLast();
    }
}

// The text's lines (LF or CR LF), quoted fields taken out of their quotes; a line end inside
// quotes belongs to the field.
QList<BlockLine> blockLines(const QString& text) {
    QList<BlockLine> lines(1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'"' && opensField(text, i)) {
            if (const qsizetype close = closingQuote(text, i); close > 0) {
                i = appendQuoted(lines.back(), text, i, close);
                continue;
            }
        }
        if (text[i] == u'\n') {
            endLine(lines);
            lines.append(BlockLine());
        } else {
            lines.back().append({text[i], false});
        }
    }
    endLine(lines);
    return lines;
}

Separator separatorOf(const BlockLine& line, QChar decimalSymbol) {
    bool semicolon = false;
    bool comma = false;
    for (const BlockChar& c : line) {
        if (c.quoted) {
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
    if (c.quoted) {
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

// A minus sign or an en dash before a digit, as word processors and web pages write a negative
// number, becomes the hyphen-minus that numbers are read with.
bool isTypographicMinus(const QString& text, qsizetype at) {
    const char16_t c = text[at].unicode();
    return (c == u'\u2212' || c == u'\u2013') && at + 1 < text.size() && text[at + 1] >= u'0' &&
           text[at + 1] <= u'9';
}

QString cellText(const BlockLine& field) {
    qsizetype first = 0;
    qsizetype end = field.size();
    while (first < end && isSpace(field[first])) {
        ++first;
    }
    while (end > first && isSpace(field[end - 1])) {
        --end;
    }
    QString text;
    for (qsizetype i = first; i < end; ++i) {
        if (!field[i].c.isNull()) {
            text += field[i].c;
        }
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isTypographicMinus(text, i)) {
            text[i] = u'-';
        }
    }
    return text;
}

QStringList splitLine(const BlockLine& line, QChar decimalSymbol) {
    const Separator separator = separatorOf(line, decimalSymbol);
    QStringList cells;
    BlockLine field;
    for (const BlockChar& c : line) {
        if (!separates(c, separator)) {
            field.append(c);
            continue;
        }
        // A run of blanks is one separator, and blanks at the line's ends separate nothing.
        if (separator != Separator::spaces || !field.isEmpty()) {
            cells << cellText(field);
        }
        field.clear();
    }
    if (separator != Separator::spaces || !field.isEmpty()) {
        cells << cellText(field);
    }
    return cells;
}

bool isBlank(const BlockLine& line) {
    return std::all_of(line.cbegin(), line.cend(), [](const BlockChar& c) { return isSpace(c); });
}

bool isEmptyRow(const QStringList& row) {
    return std::all_of(row.cbegin(), row.cend(),
                       [](const QString& cell) { return cell.isEmpty(); });
}

} // namespace

CellBlock parseCellBlock(const QString& text, QChar decimalSymbol) {
    CellBlock block;
    qsizetype widest = 0;
    for (const BlockLine& line : blockLines(text)) {
        if (isBlank(line)) {
            continue;
        }
        block << splitLine(line, decimalSymbol);
        widest = std::max(widest, block.back().size());
    }
    for (QStringList& row : block) {
        while (row.size() < widest) {
            row << QString();
        }
    }
    return block;
}

CellBlock withoutTrailingEmpties(CellBlock block) {
    while (!block.isEmpty() && isEmptyRow(block.back())) {
        block.removeLast();
    }
    const auto columnEmpty = [&block](qsizetype column) {
        return std::all_of(block.cbegin(), block.cend(),
                           [column](const QStringList& row) { return row[column].isEmpty(); });
    };
    while (!block.isEmpty() && !block.front().isEmpty() && columnEmpty(block.front().size() - 1)) {
        for (QStringList& row : block) {
            row.removeLast();
        }
    }
    return block;
}

bool holdsSeveralCells(const CellBlock& block) {
    return block.size() > 1 || (block.size() == 1 && block.front().size() > 1);
}

QString blockAsText(const CellBlock& block) {
    QStringList lines;
    for (const QStringList& row : block) {
        lines << row.join(u'\t');
    }
    return lines.join(u'\n');
}

QString blockAsHtml(const CellBlock& block) {
    QString html = QStringLiteral("<table>");
    for (const QStringList& row : block) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row) {
            html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void copySelectionToClipboard(const TStringGrid& grid) {
    const CellBlock block = rangeTexts(grid, selectedRange(grid));
    auto* data = new QMimeData;
    data->setText(blockAsText(block));
    data->setHtml(blockAsHtml(block));
    QGuiApplication::clipboard()->setMimeData(data);
}

CellBlock clipboardBlock(QChar decimalSymbol) {
    return parseCellBlock(QGuiApplication::clipboard()->text(), decimalSymbol);
}

} // namespace app
