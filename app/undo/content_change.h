#pragma once

// One undo step: what one command changed in the window, as the texts before and after it. What
// a command can change is the sheet's cell texts, both counters together with the sheet's size,
// and the result list; a counter's typed text is kept apart from its value, since a typed number
// counts only at the next read. Only what differs is kept and put back: the cells the command
// wrote, the counters and the sheet's size when it changed them, and the result list when it
// changed that.

#include "app/vcl/grid/cellstore.h"

#include <QList>
#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <optional>
#include <utility>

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

class ContentChange : public QUndoCommand {
public:
    // A command that has already run, from what the window held before it to what it holds now.
    ContentChange(const ContentControls& controls, const QString& name, const FormContents& before,
                  const FormContents& after);
    // A finished cell edit, already in the store.
    ContentChange(const ContentControls& controls, const CellDifference& edit);

    bool changesNothing() const;

    void undo() override;
    void redo() override;

private:
    void apply(bool after);

    ContentControls controls_;
    QList<CellDifference> cells_;
    std::optional<std::pair<SheetSize, SheetSize>> size_;
    std::optional<std::pair<QString, QString>> results_;
    // The stack redoes a step when it is pushed; the command made the change already.
    bool done_ = true;
};

} // namespace app
