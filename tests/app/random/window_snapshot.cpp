/*
 * Captures the window between two commands as plain values and describes how two captures differ,
 * for failure messages. takeSnapshot reads each counter from its up-down control and its edit box,
 * the sheet size from the grid, cell texts from the sheet's store, the result list from the memo
 * and the position from the undo stack. Contents keeps rows 1..20 in one flat list, 21 cells per
 * row, and cell and setCell turn a place into an index in that list. Each describe function writes
 * only the parts that differ, each part ending in "; ", so parts that agree add nothing.
 */
#include "window_snapshot.h"

#include "app/undo/window_history.h"
#include "app/vcl/grid/sheetmodel.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"

#include <QLineEdit>
#include <QUndoStack>

#include <cstdint>
#include <sstream>

namespace random_commands {

namespace {

// Columns 0..20, the row length of the flat cell list.
constexpr int width = lastIndex + 1;
constexpr int shownDifferences = 6; // a failure report names the first few, then counts

// value is the count typedCount gives for the box text within the counter's Min..Max; when it
// gives none, the last position stands, so text it rejects with a last position of 3 counts as 3.
Counter counterOf(const app::TUpDown& counter, const QLineEdit& edit) {
    const QString typed = edit.text();
    return {app::typedCount(typed, counter.Min(), counter.Max()).value_or(counter.lastPosition()),
            typed, counter.lastPosition()};
}

// Counters that are equal, which ignores last, add nothing to the report.
std::string describeCounter(const char* name, const Counter& actual, const Counter& expected) {
    if (actual == expected) {
        return {};
    }
    std::ostringstream out;
    out << name << " counts " << actual.value << " showing " << quoted(actual.typed)
        << ", expected " << expected.value << " showing " << quoted(expected.typed) << "; ";
    return out.str();
}

// A list is joined with "|" so that it shows on one line.
std::string describeList(const char* name, const QStringList& actual, const QStringList& expected) {
    if (actual == expected) {
        return {};
    }
    const auto join = [](const QStringList& lines) { return quoted(lines.join(u'|')); };
    return std::string(name) + " " + join(actual) + ", expected " + join(expected) + "; ";
}

} // namespace

// Row-major with rows counted from 1: (2, 3) is index 2 * 21 + 2 = 44.
QString Contents::cell(int column, int row) const {
    return cells.at((row - 1) * width + column);
}

void Contents::setCell(int column, int row, const QString& text) {
    cells[(row - 1) * width + column] = text;
}

// The header always has 21 entries and the cells 21 * 20 = 420, all empty until a stored text
// fills one.
Snapshot takeSnapshot(const app::TForm1& form) {
    Snapshot shot;
    shot.frame.rows = counterOf(*form.UpDownR, *form.pocR);
    shot.frame.columns = counterOf(*form.UpDownS, *form.PocS);
    shot.frame.sheetRows = form.StringGrid1->RowCount();
    shot.frame.sheetColumns = form.StringGrid1->ColCount();
    // Most cells are empty: only those that hold a text are visited.
    shot.frame.header = QStringList(width);
    shot.contents.cells = QStringList(width * lastIndex);
    form.StringGrid1->sheetModel()->store().forEachText(
        [&shot](std::uint8_t column, std::uint8_t row, const QString& text) {
            // Column and row are unsigned, so only the upper bound needs a check; texts past
            // column or row 20 are left out of the snapshot.
            if (column > lastIndex || row > lastIndex) {
                return;
            }
            // Row 0 is the header row, kept in the frame and apart from the contents.
            if (row == 0) {
                shot.frame.header[column] = text;
            } else {
                shot.contents.setCell(column, row, text);
            }
        });
    shot.contents.results = form.Memo1->lines();
    const QUndoStack& stack = form.history().stack();
    shot.history = {stack.count(), stack.index(), stack.canRedo(), stack.undoText()};
    return shot;
}

// The header is compared only as far as the sheet shows it, as Frame::operator== does.
std::string describeFrameDifference(const Frame& actual, const Frame& expected) {
    std::ostringstream out;
    out << describeCounter("the row counter", actual.rows, expected.rows)
        << describeCounter("the column counter", actual.columns, expected.columns);
    if (actual.sheetRows != expected.sheetRows || actual.sheetColumns != expected.sheetColumns) {
        out << "the sheet has " << actual.sheetRows << " rows and " << actual.sheetColumns
            << " columns, expected " << expected.sheetRows << " and " << expected.sheetColumns
            << "; ";
    }
    out << describeList("the header row", actual.shownHeader(), expected.shownHeader());
    return out.str();
}

// Compares every cell of rows 1..20 and columns 0..20, names the first six that differ and counts
// the rest: nine differences give six named cells and "3 more cells differ".
std::string describeContentsDifference(const Contents& actual, const Contents& expected) {
    std::ostringstream out;
    int differences = 0;
    for (int r = 1; r <= lastIndex; ++r) {
        for (int c = 0; c <= lastIndex; ++c) {
            if (actual.cell(c, r) == expected.cell(c, r)) {
                continue;
            }
            if (++differences <= shownDifferences) {
                out << "cell (" << c << ", " << r << ") holds " << quoted(actual.cell(c, r))
                    << ", expected " << quoted(expected.cell(c, r)) << "; ";
            }
        }
    }
    if (differences > shownDifferences) {
        out << differences - shownDifferences << " more cells differ; ";
    }
    out << describeList("the result list", actual.results, expected.results);
    return out.str();
}

// headerFor(4) gives x1, x2, x3, b; for 1 or fewer columns only b.
QStringList headerFor(int sheetColumns) {
    QStringList header;
    for (int c = 1; c < sheetColumns; ++c) {
        header << QStringLiteral("x%1").arg(c);
    }
    return header << QStringLiteral("b");
}

std::string describeHistory(const History& history) {
    std::ostringstream out;
    out << "count " << history.count << ", index " << history.index
        << (history.canRedo ? ", can redo" : ", cannot redo");
    if (!history.undoText.isEmpty()) {
        out << ", undoing " << quoted(history.undoText);
    }
    return out.str();
}

// Line feed, tab and carriage return are written as escapes so that a cell's text stays on one
// line of the report.
std::string quoted(const QString& text) {
    std::string out = "\"";
    for (const QChar c : text) {
        if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c == u'\r') {
            out += "\\r";
        } else {
            out += QString(c).toStdString();
        }
    }
    return out + "\"";
}

} // namespace random_commands
