#pragma once

// A block of cell texts as it travels through the clipboard: rows of cells, read from and
// written as the plain text that spreadsheets and text editors exchange, and the equation sheet's
// side of the system clipboard.
//
// Reading: rows are lines (LF or CR LF; a final line break and empty lines add no row). A field
// in double quotes loses them and may hold anything, a separator or a line break too; "" inside
// it is one quote. Outside quotes, a line with a tab is split at tabs; else at semicolons if it
// has one; else, unless the decimal symbol is a comma, at commas if it has one; else at runs of
// spaces, no-break spaces included. Each cell loses its leading and trailing spaces (those
// inside quotes stay) and is otherwise kept as it is, but for a minus sign or an en dash before
// a digit, which becomes "-"; rows shorter than the widest get empty cells.

#include <QList>
#include <QString>
#include <QStringList>

namespace app {

class TStringGrid;

using CellBlock = QList<QStringList>; // every row as wide as the widest

CellBlock parseCellBlock(const QString& text, QChar decimalSymbol);

// The block without the rows at its end and the columns at its right whose cells are all
// empty, as a spreadsheet's selection often carries them.
CellBlock withoutTrailingEmpties(CellBlock block);

// More than one cell: a block that fills cells from one on, where a single text fills a range.
bool holdsSeveralCells(const CellBlock& block);

// Rows separated by LF, cells by tabs, each text exactly as given.
QString blockAsText(const CellBlock& block);
// The same block as an HTML table, for programs that paste tables.
QString blockAsHtml(const CellBlock& block);

// The selected range (or the current cell) as tab-separated text and as an HTML table.
void copySelectionToClipboard(const TStringGrid& grid);

// The clipboard's text read as a block; empty when it holds no text.
CellBlock clipboardBlock(QChar decimalSymbol);

} // namespace app
