#pragma once

// What the window's commands change and an undo step puts back: the sheet's cell texts, both
// counters together with the sheet's size, and the result list. A counter's typed text is kept
// apart from its value, since a typed number counts only at the next read.

#include "app/vcl/cellstore.h"

#include <QString>

#include <cstdint>

class QLineEdit;

namespace app {

class TMemo;
class TStringGrid;
class TUpDown;

struct CounterState {
    std::int16_t value = 0; // as last set, read or stepped; what undo puts back
    QString typed;
    // What the next read gives: the typed count when the box holds one, else value.
    std::int16_t counted = 0;

    // A read only makes value what counted already was, so it is no change to the window: a
    // command that reads a typed count and changes nothing else leaves no step.
    bool operator==(const CounterState& other) const {
        return counted == other.counted && typed == other.typed;
    }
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
