#pragma once

// The equation sheet's fixed header row: drawn on the button face with the grid's lines and
// font, its text from 2 pixels in like every other cell, neither clickable nor resizable.

#include <QHeaderView>

namespace app {

class SheetHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit SheetHeader(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

} // namespace app
