#pragma once

// The window's side of the saved-system loader's ports: the open-file dialog and the sheet
// sizing, each over its control.

#include "files/load_command.h"

#include <QString>

#include <utility>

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

// A file named outside the dialog, on the command line or by a drop: the answer without asking.
class GivenFileChooser : public files::OpenFileDialog {
public:
    explicit GivenFileChooser(QString path) : path_(std::move(path)) {}
    std::optional<std::string> askForFile() override;

private:
    QString path_;
};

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

class FormSheetSizer : public files::SheetSizer {
public:
    explicit FormSheetSizer(TForm1& form) : form_(form) {}
    void upravMriezku(std::uint8_t rows, std::uint8_t columns) override;

private:
    TForm1& form_;
};

} // namespace app
