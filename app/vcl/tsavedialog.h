/*
 * A TFileDialog for the given owner, built with second argument true.
 */
#pragma once

#include "app/vcl/tfiledialog.h"

namespace app {

class TSaveDialog : public TFileDialog {
    Q_OBJECT

public:
    explicit TSaveDialog(QWidget* owner) : TFileDialog(owner, true) {}
};

} // namespace app
