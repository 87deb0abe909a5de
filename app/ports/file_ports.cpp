/*
 * Answers the loader's question of which file to open, either from the open dialog or from a path
 * given outside it, or by passing another chooser's answer on and pointing the dialog at that
 * file's folder. FormLoadTargets gathers the window's pieces that a load writes into.
 */
#include "app/ports/file_ports.h"

#include "app/vcl/tfiledialog.h"
#include "engine/equation_model.h"

#include <QFile>
#include <QFileInfo>

namespace app {

std::optional<std::string> DialogFileChooser::askForFile() {
    if (!dialog_.Execute()) {
        return std::nullopt;
    }
    return QFile::encodeName(dialog_.FileName()).toStdString();
}

std::optional<std::string> GivenFileChooser::askForFile() {
    return QFile::encodeName(path_).toStdString();
}

std::optional<std::string> FolderRememberingChooser::askForFile() {
    std::optional<std::string> path = chooser_.askForFile();
    if (path) {
        // The encoded answer is decoded back to a QString, so that QFileInfo checks the same name
        // the chooser gave.
        const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(*path)));
        if (file.isFile()) {
            dialog_.setInitialDir(file.absolutePath());
        }
    }
    return path;
}

files::LoadTargets FormLoadTargets::targets() {
    return {engine::model, sizer_, sheet_, results_};
}

} // namespace app
