/*
 * Routes each button click to its OnClick handler, run through TApplication::runHandler with the
 * button as Sender.
 */
#include "app/tbutton.h"

#include "app/tapplication.h"

namespace app {

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    connect(this, &QPushButton::clicked, this, &TButton::raiseClick);
}

void TButton::raiseClick() {
    // A button without a handler ignores the click.
    if (OnClick) {
        TApplication::runHandler([this] { OnClick(this); });
    }
}

} // namespace app
