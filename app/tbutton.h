#pragma once

// A push button whose click runs its OnClick handler with the button as Sender.

#include "app/vcl.h"

#include <QPushButton>

namespace app {

class TButton : public QPushButton {
    Q_OBJECT

public:
    TButton(const QString& caption, QWidget* parent);

    TNotifyEvent OnClick;

private:
    void raiseClick();
};

} // namespace app
