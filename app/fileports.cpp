/*
 * Takes files from the open dialog and sizes the sheet with the form's own upravMriezku.
 */
#include "app/fileports.h"

#include "app/tfiledialog.h"
#include "app/tform1.h"

#include <QFile>

namespace app {

std::optional<std::string> DialogFileChooser::askForFile() {
    // A cancelled dialog gives no path.
    if (!dialog_.Execute()) {
        return std::nullopt;
    }
    return QFile::encodeName(dialog_.FileName()).toStdString();
}

void FormSheetSizer::upravMriezku(std::uint8_t rows, std::uint8_t columns) {
    form_.upravMriezku(rows, columns);
}

} // namespace app
