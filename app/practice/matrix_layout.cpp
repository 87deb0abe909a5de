/*
 * Lays out a matrix as text in three passes. cellsOf renders each entry and wraps it in brackets
 * or blanks, widthsOf takes the widest cell of each column, and lineOf pads every cell to its
 * column's width and joins the row with a bar before the last column.
 */
#include "app/practice/matrix_layout.h"

#include "app/ports/engine_ports.h"
#include "engine/steps/shown_value.h"

#include <QStringList>

#include <algorithm>

namespace app {

namespace {

struct Cell {
    QString text; // with its brackets or blanks
    bool leading = false;
};

using Cells = std::vector<std::vector<Cell>>;

Cells cellsOf(const engine::steps::MatrixSnapshot& matrix, engine::steps::ValueStyle style,
              const std::vector<std::uint8_t>& leadingColumns) {
    Cells cells(matrix.rowCount());
    for (std::size_t r = 0; r < matrix.rowCount(); ++r) {
        for (std::size_t c = 0; c < matrix.columnCount(); ++c) {
            const QString value = fromUtf8(
                engine::steps::unicodeText(engine::steps::showValue(matrix.entry(r, c), style)));
            // A row's entry is leading only when that row has a listed column equal to c, and rows
            // past the end of leadingColumns have none. With {0, 2}, row 0 brackets column 0 and
            // row 1 brackets column 2.
            const bool leading = r < leadingColumns.size() && leadingColumns[r] == c;
            cells[r].push_back({leading ? u'[' + value + u']' : u' ' + value + u' ', leading});
        }
    }
    return cells;
}

// Widths are measured on the unescaped text with its brackets, the same length that lineOf pads
// against, so the HTML form lines up too.
std::vector<qsizetype> widthsOf(const Cells& cells) {
    std::vector<qsizetype> widths;
    for (const std::vector<Cell>& row : cells) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], row[c].text.size());
        }
    }
    return widths;
}

QString lineOf(const std::vector<Cell>& row, const std::vector<qsizetype>& widths,
               MatrixMarkup markup) {
    QString line;
    for (std::size_t c = 0; c < row.size(); ++c) {
        // The bar goes in front of the last cell, b; a row of three cells reads cell, cell, bar,
        // cell.
        if (c + 1 == row.size()) {
            line += QString::fromUtf8(" \u2502");
        }
        // The padding goes in front of the text, which right-aligns it: a column 5 wide holding "
        // 2 " gets 2 blanks.
        const QString padding(widths[c] - row[c].text.size(), u' ');
        QString text = markup == MatrixMarkup::html ? row[c].text.toHtmlEscaped() : row[c].text;
        // Only the HTML form adds bold; the plain form relies on the brackets alone.
        if (markup == MatrixMarkup::html && row[c].leading) {
            text = QStringLiteral("<b>%1</b>").arg(text);
        }
        line += u' ' + padding + text; // a blank between columns, besides the brackets' place
    }
    return line;
}

} // namespace

QString matrixLayout(const engine::steps::MatrixSnapshot& matrix, engine::steps::ValueStyle style,
                     const std::vector<std::uint8_t>& leadingColumns, MatrixMarkup markup) {
    const Cells cells = cellsOf(matrix, style, leadingColumns);
    const std::vector<qsizetype> widths = widthsOf(cells);
    QStringList lines;
    for (const std::vector<Cell>& row : cells) {
        lines << lineOf(row, widths, markup);
    }
    return lines.join(u'\n');
}

} // namespace app
