#pragma once

// The window's side of the saved-system loader's ports: the open-file dialog and the sheet
// sizing, each over its control.

#include "files/load_command.h"

namespace app {

class TForm1;
class TOpenDialog;

class DialogFileChooser : public files::OpenFileDialog {
public:
    explicit DialogFileChooser(TOpenDialog& dialog) : dialog_(dialog) {}
    // The chosen path in the file system's own encoding, as open() takes it.
    std::optional<std::string> askForFile() override;

private:
    TOpenDialog& dialog_;
};

class FormSheetSizer : public files::SheetSizer {
public:
    explicit FormSheetSizer(TForm1& form) : form_(form) {}
    void upravMriezku(std::uint8_t rows, std::uint8_t columns) override;

private:
    TForm1& form_;
};

} // namespace app
