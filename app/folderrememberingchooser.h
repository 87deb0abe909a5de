#pragma once

#include "files/load_command.h"

namespace app {

class TOpenDialog;

// Passes another chooser's answer on. When the answer names an existing file, the open dialog
// will start in that file's folder next time, wherever the file came from.
class FolderRememberingChooser : public files::OpenFileDialog {
public:
    FolderRememberingChooser(files::OpenFileDialog& chooser, TOpenDialog& dialog)
        : chooser_(chooser), dialog_(dialog) {}
    std::optional<std::string> askForFile() override;

private:
    files::OpenFileDialog& chooser_;
    TOpenDialog& dialog_;
};

} // namespace app
