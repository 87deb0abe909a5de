/*
 * Checks two rules of the application object that depend only on their input: the title drawn from
 * a program path and the decimal separator drawn from a locale. Each test walks a table of cases,
 * and SCOPED_TRACE names the input of any case that fails.
 */
#include "app/vcl/tapplication.h"
#include "support/qt_printers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The title starts after the last separator of either kind, so a point inside a directory name is
// ignored. It stops at the first point, so a name that starts with a point gives an empty title,
// and an empty path does too.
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
