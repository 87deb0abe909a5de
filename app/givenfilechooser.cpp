/*
 * Answers with the given path in the file system's encoding and never asks.
 */
#include "app/givenfilechooser.h"

#include <QFile>

namespace app {

std::optional<std::string> GivenFileChooser::askForFile() {
    // It never gives nothing, even for an empty path.
    return QFile::encodeName(path_).toStdString();
}

} // namespace app
