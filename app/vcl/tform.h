#pragma once

// The form: a top-level window whose controls stand at fixed pixel positions in its client area
// (no layouts, so resizing the window moves nothing), drawn on the button face.

#include <QWidget>

namespace app {

class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    void setClientSize(int width, int height);
};

} // namespace app
