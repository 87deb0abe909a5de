#pragma once

// The system a practice starts from: the sheet as it is shown, read as Solve's build reads it
// (engine::buildModel, fractions at their exact values) into a model of the practice's own. A
// count still being typed into a counter is not applied, and nothing in the main window changes:
// not the sheet, not engine::model, not the undo history.

#include "engine/practice/practice_record.h"

#include <QString>

#include <variant>

namespace app {

class TStringGrid;

// The record to start from, or why the sheet cannot be read: the cell and the message that
// Solve's error box would show for it.
std::variant<engine::practice::PracticeRecord, QString> practiceStartOf(const TStringGrid& sheet);

} // namespace app
