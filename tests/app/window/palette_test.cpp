#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/readable_text.h"
#include "app/window/tform1.h"
#include "support/test_names.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace {

struct DesktopPalette {
    const char* name;
    bool platformsOwn; // the platform's palette as it is; the colours below are then unused
    QColor window;
    QColor base;
    QColor button;
    QColor text;
};

void PrintTo(const DesktopPalette& palette, std::ostream* out) {
    *out << palette.name;
}

QPalette paletteOf(const DesktopPalette& colours) {
    QPalette palette = QApplication::palette();
    if (colours.platformsOwn) {
        return palette;
    }
    palette.setColor(QPalette::Window, colours.window);
    palette.setColor(QPalette::Base, colours.base);
    palette.setColor(QPalette::AlternateBase, colours.base);
    palette.setColor(QPalette::Button, colours.button);
    palette.setColor(QPalette::WindowText, colours.text);
    palette.setColor(QPalette::Text, colours.text);
    palette.setColor(QPalette::ButtonText, colours.text);
    palette.setColor(QPalette::Light, colours.button.lighter(150));
    palette.setColor(QPalette::Dark, colours.button.darker(150));
    return palette;
}

// The window built on a desktop whose palette is the parameter's, as a program started there is.
// Each palette's own text colour is readable on its own window, base and button colours.
class OnAPalette : public WindowTest, public ::testing::WithParamInterface<DesktopPalette> {
protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        QApplication::setPalette(paletteOf(GetParam()));
        WindowTest::SetUp();
        // Texts in the sheet, away from the current cell and its highlight.
        form->StringGrid1->setCell(2, 3, "-11");
        form->StringGrid1->setCell(3, 3, "8");
    }
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setPalette(saved_);
    }

private:
    QPalette saved_;
};

// A text on the window: the part of the window where it is drawn, in the window's coordinates,
// inside its control's frame and grid lines so that only the text and its background are seen.
struct TextPlace {
    const char* name;
    std::function<QRect(const app::TForm1& form)> area;
};

QRect inForm(const QWidget& control, const QRect& area, const app::TForm1& form) {
    return QRect(control.mapTo(&form, area.topLeft()), area.size());
}

QRect cellArea(const app::TForm1& form, int column, int row) {
    const app::TStringGrid& grid = *form.StringGrid1;
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, column));
    return inForm(*grid.viewport(), cell.adjusted(1, 1, -2, -2), form);
}

const TextPlace textPlaces[] = {
    {"rows_label", [](const app::TForm1& f) { return f.Label1->geometry(); }},
    {"columns_label", [](const app::TForm1& f) { return f.Label2->geometry(); }},
    {"rows_box",
     [](const app::TForm1& f) {
         return inForm(*f.pocR, f.pocR->rect().adjusted(3, 3, -3, -3), f);
     }},
    {"columns_box",
     [](const app::TForm1& f) {
         return inForm(*f.PocS, f.PocS->rect().adjusted(3, 3, -3, -3), f);
     }},
    {"sheet_cell", [](const app::TForm1& f) { return cellArea(f, 2, 3); }},
    {"header_cell",
     [](const app::TForm1& f) {
         const QHeaderView& header = *f.StringGrid1->horizontalHeader();
         const QRect section(header.sectionViewportPosition(1), 0, header.sectionSize(1),
                             header.height());
         return inForm(*header.viewport(), section.adjusted(2, 2, -3, -3), f);
     }},
    {"result_list",
     [](const app::TForm1& f) {
         const QWidget& view = *f.Memo1->viewport();
         return inForm(view, QRect(0, 0, view.width(), 24), f);
     }},
};

struct Ink {
    int pixels = 0;      // pixels of another colour than the background's
    double contrast = 1; // the strongest of them against the background
};

// The background is the area's most common colour; every other pixel is the text's ink.
Ink inkOf(const QImage& area) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            ++counts[area.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > most) {
            most = count.value();
            background = count.key();
        }
    }
    Ink ink;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.key() != background) {
            ink.pixels += count.value();
            ink.contrast =
                std::max(ink.contrast, app::contrastRatio(QColor(count.key()), QColor(background)));
        }
    }
    return ink;
}

using DarkPalette = OnAPalette;

TEST_P(DarkPalette, every_text_reaches_a_contrast_of_4_5_against_its_background) {
    const QImage window = form->grab().toImage();
    for (const TextPlace& place : textPlaces) {
        SCOPED_TRACE(place.name);
        const Ink ink = inkOf(window.copy(place.area(*form)));
        EXPECT_GE(ink.pixels, 20) << "no text was drawn there";
        EXPECT_GE(ink.contrast, app::readableContrast);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DarkPalette,
    ::testing::Values(DesktopPalette{"near_black", false, QColor(30, 30, 30), QColor(20, 20, 20),
                                     QColor(40, 40, 40), QColor(220, 220, 220)},
                      DesktopPalette{"dark_grey", false, QColor(60, 63, 65), QColor(43, 43, 43),
                                     QColor(77, 80, 82), QColor(210, 210, 210)},
                      DesktopPalette{"dark_blue", false, QColor(25, 35, 60), QColor(15, 22, 40),
                                     QColor(35, 48, 80), QColor(230, 235, 245)}),
    test_names::byName);

using LightPalette = OnAPalette;

// The reference is the window drawn with the layout's colours set straight on its controls, as
// they were set before any palette was looked at.
TEST_P(LightPalette, draws_every_text_exactly_as_with_the_layouts_colours) {
    const QImage drawn = form->grab().toImage();
    const QColor teal(0, 128, 128);
    const struct {
        QWidget* control;
        QColor color;
    } layout[] = {
        {form->Label1, Qt::black}, {form->Label2, Qt::black},
        {form->pocR, Qt::black},   {form->PocS, Qt::black},
        {form->StringGrid1, teal}, {form->StringGrid1->horizontalHeader(), teal},
        {form->Memo1, teal},
    };
    for (const auto& control : layout) {
        QPalette palette = control.control->palette();
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, control.color);
        }
        control.control->setPalette(palette);
    }
    const QImage reference = form->grab().toImage();
    ASSERT_EQ(drawn.size(), reference.size());
    EXPECT_TRUE(drawn == reference) << "the window draws otherwise than with its layout's colours";
    EXPECT_EQ(form->Memo1->palette().color(QPalette::Text), teal);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, LightPalette,
    ::testing::Values(DesktopPalette{"the_platforms_own", true, {}, {}, {}, {}},
                      DesktopPalette{"light_with_dark_blue_text", false, QColor(240, 240, 240),
                                     Qt::white, QColor(225, 225, 225), QColor(20, 20, 110)},
                      DesktopPalette{"light_grey_base", false, QColor(235, 235, 235),
                                     QColor(150, 150, 150), QColor(210, 210, 210),
                                     QColor(0, 0, 0)}),
    test_names::byName);

} // namespace
