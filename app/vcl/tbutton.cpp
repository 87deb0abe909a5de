/*
 * Routes a button's clicks to its OnClick handler through runHandler, so a handler's failure is
 * kept and shown rather than escaping into Qt.
 */
#include "app/vcl/tbutton.h"

#include "app/vcl/tapplication.h"

#include <QKeyEvent>

namespace app {

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    connect(this, &QPushButton::clicked, this, &TButton::raiseClick);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter with any modifier goes to the base class. click() emits clicked, which reaches
    // raiseClick.
    if (enter && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::raiseClick() {
    // With no handler set, a click does nothing more.
    if (OnClick) {
        TApplication::runHandler([this] { OnClick(this); });
    }
}

} // namespace app
