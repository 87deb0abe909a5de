#include "app/desktop/desktop_files.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace app {

std::optional<QString> fileArgument(const QStringList& arguments) {
    if (arguments.size() < 2) {
        return std::nullopt;
    }
    return arguments.at(1);
}

std::optional<QString> droppedFile(const QMimeData& data) {
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return std::nullopt;
}

FileDropTarget::FileDropTarget(QWidget& window) : QObject(&window), window_(window) {
    // Parts of the window that take no drops of their own leave them to the window itself.
    window.setAcceptDrops(true);
    qApp->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    if (!isOnWindow(watched)) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<QString> path =
        drop->mimeData() != nullptr ? droppedFile(*drop->mimeData()) : std::nullopt;
    // While a box is open the window takes no command, dropped files included.
    if (!path || QApplication::activeModalWidget() != nullptr) {
        return false;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        Q_EMIT fileDropped(*path);
    }
    return true;
}

bool FileDropTarget::isOnWindow(QObject* watched) const {
    return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &window_;
}

} // namespace app
