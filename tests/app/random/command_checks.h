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
// pasted: the block's cells as copied; the check drops its trailing empty rows and columns and
// rewrites its numbers as the paste does.
void checkPastedSystem(CommandRun& run, const Act& act, const Rows& pasted);
void checkEmptied(CommandRun& run, const Act& act, const CellRange& range, const char* command);
void checkCounterStep(CommandRun& run, const Act& act, CountBox box, bool up);
void checkTypedCount(CommandRun& run, const Act& act, CountBox box, const QString& text);
// clipboard: the clipboard's text after the keys.
void checkCut(CommandRun& run, const Act& act, const CellRange& range, const QString& clipboard);
// The end of a count's typing applies it, which the input's start (Act::before) already shows.
void checkCountEnded(CommandRun& run, const Act& act);
// text: what the cell holds after the edit; opened: whether the editor opened.
void checkEditedInPlace(CommandRun& run, const Act& act, const CellRange& cell, const QString& text,
                        bool opened);
// typed: whether a text was typed into the cell first; current: the current cell afterwards,
// expected: where the key should have taken it.
void checkMoved(CommandRun& run, const Act& act, const CellRange& cell, const QString& typed,
                const CellRange& current, const CellRange& expected);

// One step when the window changed, none when it did not.
void expectStepIfChanged(CommandRun& run, const Act& act, const char* what);

// The window once the counters' boxes end their typing: each counter takes its box's typed
// count, or keeps its value for a text that is none, as a step to that value would, and the box
// shows it. A value other than the one last reported sizes the sheet, and for the columns
// rewrites the header row; nothing else changes.
Snapshot settled(Snapshot window);

// The frame after a load or a system paste of this size: counters, sheet size, header row.
Frame sizedFrame(const Frame& before, int equations, int variables);
// The frame with the sheet this many variables wide and its header row rewritten.
Frame withHeader(Frame frame, int variables);

} // namespace random_commands
