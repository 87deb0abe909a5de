/*
 * Makes the form a top-level window filled with the button colour; setClientSize just resizes the
 * widget.
 */
#include "app/vcl/tform.h"

namespace app {

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
}

void TForm::setClientSize(int width, int height) {
    resize(width, height);
}

} // namespace app
