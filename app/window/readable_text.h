#pragma once

// The layout's text colours on a dark desktop. The layout gives texts fixed colours (black
// labels and counts, a teal sheet and result list) that were chosen for a light window; where
// the palette's window colour is dark, a text whose colour would be hard to read on the
// background it is drawn on takes the palette's own text colour instead. On a light palette
// every text keeps its layout colour.

#include <QColor>
#include <QPalette>

namespace app {

// The WCAG 2 relative luminance of an sRGB colour: 0 for black, 1 for white.
double relativeLuminance(const QColor& color);

// The WCAG 2 contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);

// A window colour below this relative luminance makes a palette dark.
inline constexpr double darkWindowLuminance = 0.2;
// The contrast a text needs against its background (WCAG 2, level AA for normal text).
inline constexpr double readableContrast = 4.5;

// The colour a text of the layout colour is drawn in on background, with window the palette's
// window colour and paletteText the palette's own colour for that text.
QColor readableTextColor(const QColor& layout, const QColor& background, const QColor& window,
                         const QColor& paletteText);

// The palette with each text role (window text, text, button text) in the layout colour, or in
// its own colour where the layout colour is unreadable on the role's background (window, base,
// button) of a dark palette.
QPalette withLayoutTextColor(QPalette palette, const QColor& layout, const QColor& window);

} // namespace app
