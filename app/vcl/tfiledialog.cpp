/*
 * Execute asks the current runner for a path, by default through a modal QFileDialog. It keeps the
 * answer as FileName only when one comes back, so a cancel leaves the previous name.
 */
#include "app/vcl/tfiledialog.h"

#include <QFileDialog>

#include <utility>

namespace app {

TFileDialog::TFileDialog(QWidget* owner, bool saving)
    : QObject(owner), owner_(owner), saving_(saving),
      runner_([this](QWidget* parent) { return runDialog(parent); }) {}

bool TFileDialog::Execute() {
    const std::optional<QString> chosen = runner_(owner_);
    if (!chosen) {
        return false;
    }
    fileName_ = *chosen;
    return true;
}

TFileDialog::Runner TFileDialog::setRunner(Runner runner) {
    return std::exchange(runner_, std::move(runner));
}

std::optional<QString> TFileDialog::runDialog(QWidget* owner) const {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(saving_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets even the open dialog return a name that does not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!initialDir_.isEmpty()) {
        dialog.setDirectory(initialDir_);
    }
    // An accepted dialog with no selection counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace app
