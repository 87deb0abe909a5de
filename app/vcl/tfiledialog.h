#pragma once

// The open-file and save-file dialogs with the component library's defaults: no filter, title
// or extension of their own, all files listed, and a typed name returned whether or not the file
// exists. They start in InitialDir once one is set, else where Qt starts a dialog. Execute shows
// the dialog modally; tests give it a runner that answers instead.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace app {

class TFileDialog : public QObject {
    Q_OBJECT

public:
    // The chosen path, or nothing when the user cancels.
    using Runner = std::function<std::optional<QString>(QWidget* owner)>;

    bool Execute();
    QString FileName() const { return fileName_; }
    QString InitialDir() const { return initialDir_; }
    void setInitialDir(const QString& folder) { initialDir_ = folder; }

    // Returns the runner it replaces.
    Runner setRunner(Runner runner);

protected:
    TFileDialog(QWidget* owner, bool saving);

private:
    std::optional<QString> runDialog(QWidget* owner) const;

    QWidget* owner_;
    bool saving_;
    Runner runner_;
    QString fileName_;
    QString initialDir_;
};

class TOpenDialog : public TFileDialog {
    Q_OBJECT

public:
    explicit TOpenDialog(QWidget* owner) : TFileDialog(owner, false) {}
};

class TSaveDialog : public TFileDialog {
    Q_OBJECT

public:
    explicit TSaveDialog(QWidget* owner) : TFileDialog(owner, true) {}
};

} // namespace app
