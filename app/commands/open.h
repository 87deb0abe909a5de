#pragma once

// "Open saved system": a file from the open dialog, or one named outside it (on the command line,
// by a drop), read whole and checked by the loader before anything changes, then shown. One undo
// step, whatever the file came from.

#include "app/commands/window_parts.h"

#include <QString>

class QObject;

namespace files {
class OpenFileDialog;
}

namespace app {

// The command with the file that chooser gives: the dialog, or a file named outside it.
void openSystem(const WindowParts& window, files::OpenFileDialog& chooser);

// The command with the file at path, once the event loop is free, as a handler whose failure
// shows in the error box; nothing happens if context has gone by then.
void openFileLater(QObject& context, const WindowParts& window, const QString& path);

} // namespace app
