#pragma once

// The loader's ports over the window: the file question, asked with the open dialog or answered
// by a file named outside it, the sheet's sizing, and all that a load shows a system in.

#include "app/ports/engine_ports.h"
#include "files/load_command.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

namespace app {

class TMemo;
class TOpenDialog;
class TStringGrid;

// The file question asked with the open-file dialog.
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

// The loader's sheet sizing, done by whatever the window passes: its own upravMriezku.
class FormSheetSizer : public files::SheetSizer {
public:
    using Resize = std::function<void(std::uint8_t rows, std::uint8_t columns)>;
    explicit FormSheetSizer(Resize resize) : resize_(std::move(resize)) {}
    void upravMriezku(std::uint8_t rows, std::uint8_t columns) override { resize_(rows, columns); }

private:
    Resize resize_;
};

// Where a system read and checked is shown: engine::model, the window's sizing, its sheet and
// its result list.
class FormLoadTargets {
public:
    FormLoadTargets(TStringGrid& grid, TMemo& results, FormSheetSizer::Resize resize)
        : sizer_(std::move(resize)), sheet_(grid), results_(results) {}

    files::LoadTargets targets();

private:
    FormSheetSizer sizer_;
    GridSheet sheet_;
    MemoLines results_;
};

} // namespace app
