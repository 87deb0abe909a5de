/*
 * Wraps another chooser and moves the dialog's start folder to the folder of each existing file it
 * answers.
 */
#include "app/folderrememberingchooser.h"

#include "app/vcl/tfiledialog.h"

#include <QFile>
#include <QFileInfo>

namespace app {

std::optional<std::string> FolderRememberingChooser::askForFile() {
    std::optional<std::string> path = chooser_.askForFile();
    if (path) {
        // decodeName turns the encoded path back into a QString.
        const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(*path)));
        // isFile is false for folders and missing paths, which leave the start folder as it was.
        if (file.isFile()) {
            dialog_.setInitialDir(file.absolutePath());
        }
    }
    // The answer passes on unchanged, even when it names no file.
    return path;
}

} // namespace app
