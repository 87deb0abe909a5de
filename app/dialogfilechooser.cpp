/*
 * Asks the open dialog for a file and gives nothing on cancel.
 */
#include "app/dialogfilechooser.h"

#include "app/vcl/tfiledialog.h"

#include <QFile>

namespace app {

std::optional<std::string> DialogFileChooser::askForFile() {
    if (!dialog_.Execute()) {
        return std::nullopt;
    }
    // encodeName turns the QString into the file system's local encoding.
    return QFile::encodeName(dialog_.FileName()).toStdString();
}

} // namespace app
