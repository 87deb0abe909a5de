/*
 * Pins the colour arithmetic behind the window's text colours. contrastRatio is checked in both
 * argument orders against expected ratios, and relativeLuminance at black, white, the three
 * primaries and a dark grey. readableTextColor is checked on a table of layout, background and
 * window colours. Each parameter struct carries a name that PrintTo and test_names::byName turn
 * into the case's label.
 */
#include "app/window/readable_text.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

namespace {

struct LuminanceCase {
    const char* name;
    QColor first;
    QColor second;
    double contrast;
};

void PrintTo(const LuminanceCase& c, std::ostream* out) {
    *out << c.name;
}

class Contrast : public ::testing::TestWithParam<LuminanceCase> {};

// Ratios as the WCAG 2 definition gives them, to the two decimals its examples use.
TEST_P(Contrast, follows_the_wcag_2_definition) {
    // Both orders are checked, so the ratio must not depend on which colour is the lighter; 0.005
    // is half of the last of the two decimals the expected ratios carry.
    EXPECT_NEAR(app::contrastRatio(GetParam().first, GetParam().second), GetParam().contrast,
                0.005);
    EXPECT_NEAR(app::contrastRatio(GetParam().second, GetParam().first), GetParam().contrast,
                0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Contrast,
    ::testing::Values(LuminanceCase{"black_on_white", Qt::black, Qt::white, 21.0},
                      LuminanceCase{"same_colour", QColor(0, 128, 128), QColor(0, 128, 128), 1.0},
                      LuminanceCase{"grey_119_on_white", QColor(119, 119, 119), Qt::white, 4.48},
                      LuminanceCase{"teal_on_white", QColor(0, 128, 128), Qt::white, 4.77},
                      LuminanceCase{"black_on_grey_43", Qt::black, QColor(43, 43, 43), 1.48},
                      LuminanceCase{"teal_on_grey_30", QColor(0, 128, 128), QColor(30, 30, 30),
                                    3.49}),
    test_names::byName);

TEST(RelativeLuminance, runs_from_black_to_white_through_the_linear_channels) {
    EXPECT_DOUBLE_EQ(app::relativeLuminance(Qt::black), 0.0);
    EXPECT_DOUBLE_EQ(app::relativeLuminance(Qt::white), 1.0);
    // A pure primary's luminance is its channel weight alone, since the other two channels add
    // nothing.
    EXPECT_NEAR(app::relativeLuminance(QColor(255, 0, 0)), 0.2126, 1e-9);
    EXPECT_NEAR(app::relativeLuminance(QColor(0, 255, 0)), 0.7152, 1e-9);
    EXPECT_NEAR(app::relativeLuminance(QColor(0, 0, 255)), 0.0722, 1e-9);
    // 10 of 255 lies on the straight part of the sRGB curve (QColor's channels are floats).
    EXPECT_NEAR(app::relativeLuminance(QColor(10, 10, 10)), 10.0 / 255.0 / 12.92, 1e-8);
}

struct ColourChoice {
    const char* name;
    QColor layout;
    QColor background;
    QColor window;
    bool keepsLayout;
};

void PrintTo(const ColourChoice& c, std::ostream* out) {
    *out << c.name;
}

class ReadableTextColor : public ::testing::TestWithParam<ColourChoice> {};

TEST_P(ReadableTextColor, keeps_the_layout_colour_unless_dark_and_unreadable) {
    // The fallback colour: the result must be this when keepsLayout is false, and the layout
    // colour otherwise.
    const QColor own(230, 230, 230);
    const QColor chosen =
        app::readableTextColor(GetParam().layout, GetParam().background, GetParam().window, own);
    EXPECT_EQ(chosen, GetParam().keepsLayout ? GetParam().layout : own);
}

const QColor teal(0, 128, 128);

// The cases pin the rule. On a light window the layout colour stays even at a poor contrast; on a
// dark one it stays only if it reads on its background, as black on white does. The last two cases
// differ only in the window grey, 123 against 125, so the dark limit lies between them.
INSTANTIATE_TEST_SUITE_P(
    Palettes, ReadableTextColor,
    ::testing::Values(
        ColourChoice{"light_window", Qt::black, Qt::white, QColor(240, 240, 240), true},
        ColourChoice{"light_window_keeps_even_a_poor_contrast", teal, QColor(150, 150, 150),
                     QColor(240, 240, 240), true},
        ColourChoice{"dark_window_black_text", Qt::black, QColor(43, 43, 43), QColor(43, 43, 43),
                     false},
        ColourChoice{"dark_window_teal_text", teal, QColor(30, 30, 30), QColor(43, 43, 43), false},
        ColourChoice{"dark_window_readable_on_a_light_base", Qt::black, Qt::white,
                     QColor(43, 43, 43), true},
        ColourChoice{"window_just_below_the_dark_limit", Qt::black, QColor(100, 100, 100),
                     QColor(123, 123, 123), false},
        ColourChoice{"window_just_above_the_dark_limit", Qt::black, QColor(100, 100, 100),
                     QColor(125, 125, 125), true}),
    test_names::byName);

} // namespace
