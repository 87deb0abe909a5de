#pragma once

// Saved systems that come from the desktop rather than through the window's dialog: the file
// named on the command line, and a file dropped anywhere on the window. Nothing here knows the
// window: the drop target says which file was dropped, and the window loads it as if its dialog
// had chosen it, once the event that brought the file has been delivered, so an error box never
// opens inside a drag or before the window is up.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QMimeData;
class QWidget;

namespace app {

// The first argument after the program's name, if there is one; later ones are ignored.
std::optional<QString> fileArgument(const QStringList& arguments);

// The first local file among the dropped URLs; anything else is nothing this program can read.
std::optional<QString> droppedFile(const QMimeData& data);

// Takes drags of local files for every widget of the window, its own controls included: an edit
// box would otherwise take a dropped file's URL as text. While a box is open, it takes none.
class FileDropTarget : public QObject {
    Q_OBJECT

public:
    explicit FileDropTarget(QWidget& window);

Q_SIGNALS:
    // Sent from inside the drop event.
    void fileDropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOnWindow(QObject* watched) const;

    QWidget& window_;
};

} // namespace app
