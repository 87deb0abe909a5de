#pragma once

// A push button whose click runs its OnClick handler with the button as Sender. Enter on a
// focused button clicks it, as Space does.

#include "app/vcl/vcl.h"

#include <QPushButton>

namespace app {

class TButton : public QPushButton {
    Q_OBJECT

public:
    TButton(const QString& caption, QWidget* parent);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void raiseClick();
};

} // namespace app
