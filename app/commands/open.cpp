/*
 * Runs "Open saved system" as one recorded history step, with the file from whatever chooser is
 * passed; openFileLater queues the same command with a chooser that answers a fixed path.
 */
#include "app/commands/open.h"

#include "app/ports/file_ports.h"
#include "app/undo/window_history.h"
#include "app/vcl/tapplication.h"
#include "files/load_command.h"

#include <QObject>

namespace app {

void openSystem(const WindowParts& window, files::OpenFileDialog& chooser) {
    window.history.record(QStringLiteral("Open saved system"), [&window, &chooser] {
        // The dialog's start folder follows the chosen file, whether the dialog or a given path
        // supplied it.
        FolderRememberingChooser remembering(chooser, window.openDialog);
        FormLoadTargets targets(window.grid, window.results, window.resize);
        files::openSavedSystem(remembering, targets.targets());
    });
}

void openFileLater(QObject& context, const WindowParts& window, const QString& path) {
    QMetaObject::invokeMethod(
        &context,
        [window, path] {
            // The queued lambda holds its own copies of window and path, so these references stay
            // valid while the handler runs.
            TApplication::runHandler([&window, &path] {
                GivenFileChooser chooser(path);
                openSystem(window, chooser);
            });
        },
        Qt::QueuedConnection);
}

} // namespace app
