#pragma once

// One undo step for a counter: its value and the sheet's size along what it counts, before and
// after a run of its changes (arrow clicks, the Up and Down keys, the wheel, typed counts
// applied). The changes of one run merge into its step, and a run that ends where it began
// leaves no step. Undo and redo put the counter back as a step to that value would: the box
// shows the value, the sheet takes the size it had, and for the column counter the header row is
// written for that size, so header cells beyond it keep their texts as stepping down leaves
// them. No cell text changes: the cell store keeps the cells outside the sheet shown.

#include <QUndoCommand>

#include <cstdint>

namespace app {

class TStringGrid;
class TUpDown;

enum class Counted { equations, variables };

struct CounterValue {
    std::int16_t value = 0;
    int sheetCount = 0; // the sheet's rows or columns, with the header row or the "b" column

    bool operator==(const CounterValue&) const = default;
};

class CounterChange : public QUndoCommand {
public:
    // A change already made. Changes merge while they share the counter and the run.
    CounterChange(TUpDown& counter, Counted counted, TStringGrid& grid, const QString& name,
                  int run, const CounterValue& before, const CounterValue& after);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    void apply(const CounterValue& state);

    TUpDown& counter_;
    Counted counted_;
    TStringGrid& grid_;
    int run_;
    CounterValue before_;
    CounterValue after_;
    // The stack redoes a step when it is pushed; the counter made the change already.
    bool done_ = true;
};

} // namespace app
