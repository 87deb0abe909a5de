#pragma once

namespace app {

class WindowHistory;
class TForm;

// Ctrl+Z undoes and both Ctrl+Shift+Z and Ctrl+Y redo, anywhere in the window. Each key is bound
// on its own: the platform's standard redo keys differ between plug-ins. A text box with an
// undo of its own (a cell editor, the result list) keeps all three keys for itself while it has
// the focus; a counter's edit box only while it holds typing of its own not yet applied.
void bindUndoKeys(TForm& window, WindowHistory& history);

} // namespace app
