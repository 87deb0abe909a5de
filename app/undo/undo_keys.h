#pragma once

namespace app {

class WindowHistory;

// What the undo keys do (redo false) and the redo keys (redo true), anywhere in the window: a
// text box with an undo of its own (a cell editor, the result list) that has the focus undoes or
// redoes its own text, and a counter's edit box only while it holds typing of its own not yet
// applied; anywhere else the window's history takes its step.
void undoFromKey(WindowHistory& history, bool redo);

} // namespace app
