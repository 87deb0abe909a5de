// How the grid draws a cell, apart from any window: the text from 2 pixels in, cut off at the
// cell's edge.

#include "app/vcl/grid/sheetdelegate.h"
#include "app/vcl/grid/sheetmodel.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

TEST(SheetCell, text_starts_2_pixels_in_and_is_cut_off_at_the_cell_edge) {
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 31, 25);
    option.font.setPixelSize(13);
    option.palette.setColor(QPalette::Text, Qt::black);
    option.state = QStyle::State_Enabled;
    option.features = QStyleOptionViewItem::HasDisplay;
    app::SheetModel model(1, 2, nullptr);
    model.setCellText(0, 1, QStringLiteral("123456789012345"));
    {
        QPainter painter(&image);
        const app::SheetDelegate delegate;
        delegate.paint(&painter, option, model.index(0, 0));
    }
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == Qt::white) {
                continue;
            }
            EXPECT_TRUE(option.rect.contains(x, y)) << "ink outside the cell at " << x << "," << y;
            EXPECT_GE(x, 2);
            EXPECT_GE(y, 2);
            inside = true;
        }
    }
    EXPECT_TRUE(inside) << "no text was drawn";
}

// The text is the plain text placed 2 pixels in and cut at the cell's edge: no ellipsis, no
// wrap, no other offset. The reference draws the whole text into a wide image and keeps the
// cell's part of it.
TEST(SheetCell, a_long_text_is_drawn_exactly_from_2_pixels_in_and_cut_at_the_edge) {
    const QString text = QStringLiteral("3.14159265358979");
    const QRect cell(0, 0, 31, 25);
    QFont font;
    font.setPixelSize(13);

    QImage drawn(cell.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QStyleOptionViewItem option;
        option.rect = cell;
        option.font = font;
        option.palette.setColor(QPalette::Text, Qt::black);
        option.state = QStyle::State_Enabled;
        option.features = QStyleOptionViewItem::HasDisplay;
        app::SheetModel model(1, 2, nullptr);
        model.setCellText(0, 1, text);
        QPainter painter(&drawn);
        const app::SheetDelegate delegate;
        delegate.paint(&painter, option, model.index(0, 0));
    }

    QImage whole(400, cell.height(), QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(2, 2, 398, cell.height() - 2),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    EXPECT_EQ(drawn, whole.copy(cell));
}

} // namespace
