#pragma once

#include "files/load_command.h"

namespace app {

class TOpenDialog;

// The loader's file question, asked with the open-file dialog.
class DialogFileChooser : public files::OpenFileDialog {
public:
    explicit DialogFileChooser(TOpenDialog& dialog) : dialog_(dialog) {}
    // The chosen path in the file system's own encoding, as open() takes it.
    std::optional<std::string> askForFile() override;

private:
    TOpenDialog& dialog_;
};

} // namespace app
