#pragma once

// A whole picture of the window between two commands: both counters with their box texts, the
// sheet's size, every cell of columns 0..20 and rows 0..20, the result list, and where the undo
// history stands. It comes in parts because the window keeps them by different rules: a counter's
// step changes only the frame (counters, size, header row), a typed count only a box's text,
// and nothing but a cell edit or a command changes the contents (the equation cells and the
// result list).

#include <QString>
#include <QStringList>

#include <string>

namespace app {
class TForm1;
}

namespace random_commands {

inline constexpr int lastIndex = 20; // the largest sheet's last column and last row

struct Counter {
    int value = 0; // as the next read takes it: a typed count counts, other text does not
    QString typed;
    int last = 0; // as last set, read or stepped; a step to it raises no event

    // A read makes last what value already is, which the user cannot see: no change.
    bool operator==(const Counter& other) const {
        return value == other.value && typed == other.typed;
    }
};

struct Frame {
    Counter rows;
    Counter columns;
    int sheetRows = 0; // with the header row
    int sheetColumns = 0;
    QStringList header; // row 0, columns 0..20

    // Header cells beyond the sheet shown are rewritten before the sheet grows over them, so
    // no one can see them: only the shown ones count.
    QStringList shownHeader() const { return header.mid(0, sheetColumns); }
    bool operator==(const Frame& other) const {
        return rows == other.rows && columns == other.columns && sheetRows == other.sheetRows &&
               sheetColumns == other.sheetColumns && shownHeader() == other.shownHeader();
    }
};

// The header row a sheet of this many columns shows: x1, x2, ... and b for the last.
QStringList headerFor(int sheetColumns);

struct Contents {
    QStringList cells; // rows 1..20, each with columns 0..20
    QStringList results;

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    bool operator==(const Contents&) const = default;
};

struct History {
    int count = 0;
    int index = 0;
    bool canRedo = false;
    QString undoText; // the name of the step an undo takes back

    bool operator==(const History&) const = default;
};

struct Snapshot {
    Frame frame;
    Contents contents;
    History history;

    // The window alike, wherever the history stands.
    bool sameWindow(const Snapshot& other) const {
        return frame == other.frame && contents == other.contents;
    }
};

Snapshot takeSnapshot(const app::TForm1& form);

// What differs, part by part and cell by cell, as "cell (2, 3) is "4", expected "5"".
std::string describeFrameDifference(const Frame& actual, const Frame& expected);
std::string describeContentsDifference(const Contents& actual, const Contents& expected);
std::string describeHistory(const History& history);

std::string quoted(const QString& text);

} // namespace random_commands
