#pragma once

// What the window's commands change and an undo step puts back: the sheet's cell texts, both
// counters together with the sheet's size, and the result list. A counter's typed text is kept
// apart from its value, since a typed number counts only at the next read.

#include "app/vcl/grid/cellstore.h"

#include <QList>
#include <QString>

#include <cstdint>

class QLineEdit;

namespace app {

class TMemo;
class TStringGrid;
class TUpDown;

struct CellDifference {
    std::uint8_t column;
    std::uint8_t row;
    QString before;
    QString after;
};

// The cells whose texts differ between two stores, in no particular order.
QList<CellDifference> cellDifferences(const CellStore& before, const CellStore& after);

struct CounterState {
    std::int16_t value = 0;
    QString typed;

    bool operator==(const CounterState&) const = default;
};

struct SheetSize {
    CounterState rows;
    CounterState columns;
    int sheetRows = 0; // with the header row
    int sheetColumns = 0;

    bool operator==(const SheetSize&) const = default;
};

struct FormContents {
    CellStore cells;
    SheetSize size;
    QString results;
};

// The controls that hold the contents.
struct ContentControls {
    TStringGrid& grid;
    TUpDown& rowCounter;
    QLineEdit& rowEdit;
    TUpDown& columnCounter;
    QLineEdit& columnEdit;
    TMemo& results;
};

FormContents captureContents(const ContentControls& controls);

// Sets both counters and the sheet's size, then writes the header row for that size.
void restoreSize(const ContentControls& controls, const SheetSize& size);

} // namespace app
