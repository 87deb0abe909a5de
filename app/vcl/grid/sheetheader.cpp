/*
 * Draws the sheet's header row itself, with fixed, unclickable sections. Each section is filled
 * with the button colour, edged light on its top and left and dark on its right and bottom, and
 * shows the model's header text at the same inset as the cells. paintEvent lets the base class
 * draw the sections first, then covers the strip past the last one with the base colour.
 */
#include "app/vcl/grid/sheetheader.h"

#include "app/vcl/grid/sheetdelegate.h"

#include <QPainter>

namespace app {

SheetHeader::SheetHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    // Allows a column as narrow as one pixel.
    setMinimumSectionSize(1);
}

void SheetHeader::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    // Right of the last column the grid shows its own background, not an empty header.
    const int end = length() - offset();
    if (end < viewport()->width()) {
        QPainter painter(viewport());
        painter.fillRect(QRect(end, 0, viewport()->width() - end, viewport()->height()),
                         palette().color(QPalette::Base));
    }
}

void SheetHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Button));
    // A raised edge inside the cell, then the grid line on its right and bottom.
    painter->setPen(palette().color(QPalette::Light));
    // The light lines stop one pixel short, leaving the far corner to the dark lines.
    painter->drawLine(rect.topLeft(), rect.topRight() - QPoint(1, 0));
    painter->drawLine(rect.topLeft(), rect.bottomLeft() - QPoint(0, 1));
    painter->setPen(palette().color(QPalette::Dark));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    // Without a model the section shows no text.
    const QString text = model() != nullptr
                             ? model()->headerData(logicalIndex, orientation()).toString()
                             : QString();
    // The clip leaves out the right and bottom pixel, so text never covers the dark lines.
    painter->setClipRect(rect.adjusted(0, 0, -1, -1));
    painter->setFont(font());
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(rect.adjusted(SheetDelegate::textInset, SheetDelegate::textInset, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace app
