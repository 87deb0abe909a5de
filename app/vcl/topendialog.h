/*
 * A TFileDialog for the given owner, built with second argument false.
 */
#pragma once

#include "app/vcl/tfiledialog.h"

namespace app {

class TOpenDialog : public TFileDialog {
    Q_OBJECT

public:
    explicit TOpenDialog(QWidget* owner) : TFileDialog(owner, false) {}
};

} // namespace app
