#pragma once

// Saved systems that come from the desktop rather than through the window's dialog: the file
// named on the command line, and a file dropped anywhere on the window. Both are loaded by the
// window's own load, exactly as if the dialog had chosen them, and only after the event that
// brought them has been delivered, so an error box never opens inside a drag or before the
// window is up.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QMimeData;

namespace app {

class TForm1;

// The first argument after the program's name, if there is one; later ones are ignored.
std::optional<QString> fileArgument(const QStringList& arguments);

// The first local file among the dropped URLs; anything else is nothing this program can read.
std::optional<QString> droppedFile(const QMimeData& data);

// Loads the file named by arguments (as QCoreApplication::arguments gives them), if any.
void loadFileArgument(TForm1& form, const QStringList& arguments);

// Takes drags of local files for every widget of the form, its own controls included: an edit
// box would otherwise take a dropped file's URL as text.
class FileDropTarget : public QObject {
    Q_OBJECT

public:
    explicit FileDropTarget(TForm1& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOnForm(QObject* watched) const;

    TForm1& form_;
};

} // namespace app
