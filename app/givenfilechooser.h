#pragma once

#include "files/load_command.h"

#include <QString>

#include <utility>

namespace app {

// A file named outside the dialog, on the command line or by a drop: the answer without asking.
class GivenFileChooser : public files::OpenFileDialog {
public:
    explicit GivenFileChooser(QString path) : path_(std::move(path)) {}
    std::optional<std::string> askForFile() override;

private:
    QString path_;
};

} // namespace app
