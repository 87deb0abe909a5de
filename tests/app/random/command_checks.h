#pragma once

// What each command must leave, worked out from the window before it, beside the rules that
// every command keeps (command_run.h). A Solve's checks are in solve_check.h.

#include "command_run.h"
#include "random_texts.h"
#include "user_input.h"

namespace random_commands {

// opened: whether the first key opened an editor.
void checkTyped(CommandRun& run, const Act& act, const CellRange& cell, const QString& text,
                EditEnd end, bool opened);
void checkCleared(CommandRun& run, const Act& act);
void checkLoaded(CommandRun& run, const Act& act, const SavedFile& file);
// selection: the range selected when the keys were pressed.
void checkPasted(CommandRun& run, const Act& act, const Rows& block, const CellRange& selection);
void checkPastedSystem(CommandRun& run, const Act& act, const Rows& block);
void checkEmptied(CommandRun& run, const Act& act, const CellRange& range);
void checkCounterStep(CommandRun& run, const Act& act, CountBox box, bool up);
void checkTypedCount(CommandRun& run, const Act& act, CountBox box, const QString& text);

// One step when the window changed, none when it did not.
void expectStepIfChanged(CommandRun& run, const Act& act, const char* what);

// The frame after a load or a system paste of this size: counters, sheet size, header row.
Frame sizedFrame(const Frame& before, int equations, int variables);
// The frame with the sheet this many variables wide and its header row rewritten.
Frame withHeader(Frame frame, int variables);

} // namespace random_commands
