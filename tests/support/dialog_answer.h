#pragma once

// The open dialog answering with a file a test wrote, instead of waiting for a user (part of
// gui_test_support).

#include "app/vcl/tfiledialog.h"
#include "support/temporary_folder.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace test_support {

// Every Execute of dialog answers with path, or cancels when there is none; gives the runner
// this one replaces.
inline app::TFileDialog::Runner answerWith(app::TFileDialog& dialog, std::optional<QString> path) {
    return dialog.setRunner([path](QWidget*) { return path; });
}

// Writes bytes as the file name in folder and has dialog answer with it; gives the file's path.
inline QString answerWithFile(app::TFileDialog& dialog, const TemporaryFolder& folder,
                              const std::string& name, std::string_view bytes) {
    const QString path = QString::fromStdString(folder.write(name, bytes));
    answerWith(dialog, path);
    return path;
}

} // namespace test_support
