#pragma once

// One undo step: what one command changed in the window, as the texts before and after it. Only
// what differs is kept and put back: the cells the command wrote, the counters and the sheet's
// size when it changed them, and the result list when it changed that.

#include "app/formcontents.h"

#include <QList>
#include <QUndoCommand>

#include <optional>
#include <utility>

namespace app {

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
