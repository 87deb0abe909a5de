/*
 * Decides, for each text role of a palette, whether a text keeps the layout's fixed colour or
 * takes the palette's own colour, judged by the WCAG 2 luminance of the window colour and the
 * contrast of text against its background.
 */
#include "app/window/readable_text.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

double linearChannel(double channel) {
    // Undoes the sRGB transfer curve on a channel in 0..1, so the weighted sum below adds linear
    // light.
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableTextColor(const QColor& layout, const QColor& background, const QColor& window,
                         const QColor& paletteText) {
    // Teal (0,128,128) has a luminance of about 0.17. On a black base on a dark desktop its
    // contrast is (0.17+0.05)/0.05 = 4.4, under 4.5, so the palette's text colour is used.
    if (relativeLuminance(window) >= darkWindowLuminance ||
        contrastRatio(layout, background) >= readableContrast) {
        return layout;
    }
    return paletteText;
}

QPalette withLayoutTextColor(QPalette palette, const QColor& layout, const QColor& window) {
    const struct {
        QPalette::ColorRole text;
        QPalette::ColorRole background;
    } roles[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
    };
    for (const auto& role : roles) {
        palette.setColor(role.text, readableTextColor(layout, palette.color(role.background),
                                                      window, palette.color(role.text)));
    }
    return palette;
}

} // namespace app
