#pragma once

// A block of cell texts as it travels through the clipboard: rows of cells, read from and
// written as the plain text that spreadsheets and text editors exchange, and the equation sheet's
// side of the system clipboard.
//
// Reading: rows are lines (LF or CR LF). An empty line, or one of blanks only, is a row of empty
// cells, as a spreadsheet writes an empty cell of a one-column range; the empty lines at the
// text's end, a final line break among them, add no row. A field in double quotes loses them
// and may hold anything, a separator or a line break too; "" inside it is one quote. Outside
// quotes, a line with a tab is split at tabs; else at semicolons if it has one; else, unless the
// decimal symbol is a comma, at commas if it has one; else at runs of spaces, no-break spaces
// included. Each cell loses its leading and trailing spaces (those inside quotes stay) and is
// otherwise kept as it is, but for a minus sign or an en dash before a digit, which becomes "-";
// rows shorter than the widest get empty cells.
//
// Writing: rows by line feeds, cells by tabs, and a cell that reading would take apart, trim or
// lose in double quotes, so that reading what was written gives the same cells (a minus sign or
// an en dash before a digit aside, which reads as "-").

#include <QList>
#include <QString>
#include <QStringList>

namespace app {

class TStringGrid;

using CellTexts = QList<QStringList>; // rows of cell texts

struct BlockSize {
    qsizetype rows = 0;
    qsizetype columns = 0;
    bool operator==(const BlockSize&) const = default;
};

// A block read from a text: its size and the texts of its first rows and columns, as many as
// the reader was asked to keep. The cells beyond those are counted, never built, so that reading
// costs what the text's length costs, however many rows times its widest row the block spans.
struct CellBlock {
    BlockSize size; // every row as wide as the widest
    // The rows and columns up to the last that holds a text; the rest is empty.
    BlockSize occupied;
    CellTexts texts; // size.rows x size.columns, cut off at the size kept
};

CellBlock parseCellBlock(const QString& text, QChar decimalSymbol, BlockSize kept);

// The block without the rows at its end and the columns at its right whose cells are all
// empty, as a spreadsheet's selection often carries them.
CellBlock withoutTrailingEmpties(CellBlock block);

// More than one cell: a block that fills cells from one on, where a single text fills a range.
bool holdsSeveralCells(const CellBlock& block);

// Rows separated by LF, cells by tabs, each cell that needs them in quotes: see above.
QString blockAsText(const CellTexts& block, QChar decimalSymbol);
// The same block as an HTML table in UTF-8, for programs that paste tables.
QString blockAsHtml(const CellTexts& block);

// The selected range (or the current cell) as text and as an HTML table.
void copySelectionToClipboard(const TStringGrid& grid, QChar decimalSymbol);

// The clipboard's text read as a block; empty when it holds no text.
CellBlock clipboardBlock(QChar decimalSymbol, BlockSize kept);

} // namespace app
