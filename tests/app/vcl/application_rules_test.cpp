#include "app/vcl/tapplication.h"
#include "support/qt_printers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationTitle, is_the_file_name_up_to_its_first_point_with_the_rest_in_lower_case) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/local/bin/gauss-jordan", "gauss-jordan"},
        {"gauss-jordan", "gauss-jordan"},
        {"/opt/GAUSS-JORDAN", "Gauss-jordan"},
        {"C:\\Programs\\PROJECT1.EXE", "Project1"},
        {"/home/u/solver.v2.bin", "solver"},
        {"/home/u.v/tool", "tool"},
        {"/home/u/.hidden", ""},
        {"/home/u/x", "x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(app::applicationTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title));
    }
}

TEST(ErrorBoxText, adds_a_full_stop_after_a_last_character_above_the_point) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"", ""},
        {"Already a sentence.", "Already a sentence."},
        {"Ends in a slash/", "Ends in a slash/."}, // '/' is the first code above '.'
        {"Ends in a digit 7", "Ends in a digit 7."},
        {"Ends in a hyphen-", "Ends in a hyphen-"}, // '-' is just below '.'
        {"Ends in a bracket)", "Ends in a bracket)"},
        {"Ends in a question?", "Ends in a question?."},
        {"Ends in a space ", "Ends in a space "},
        {"Ends in \xc3\xa9", "Ends in \xc3\xa9."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(app::errorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown));
    }
}

TEST(DecimalSeparator, is_the_locales_symbol_or_a_point_when_one_byte_cannot_hold_it) {
    const struct {
        const char* locale;
        char separator;
    } cases[] = {
        {"C", '.'},     {"en_US", '.'}, {"de_DE", ','}, {"fr_FR", ','},
        {"sk_SK", ','}, {"de_CH", '.'}, {"ar_EG", '.'}, // U+066B, not a single byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(app::decimalSeparatorOf(QLocale(QString::fromUtf8(c.locale))), c.separator);
    }
}

} // namespace
