// The application object hands the regional decimal symbol to the number texts through the
// window's port, at start-up and again whenever the desktop announces new settings.

#include "app/vcl/tapplication.h"
#include "engine/number_text.h"
#include "support/decimal_separator_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(RegionalSettings, a_locale_change_reads_the_decimal_symbol_again) {
    const engine::testing::DecimalSeparatorGuard unlikely('#');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(engine::decimalSeparator, app::decimalSeparatorOf(QLocale::system()));
    EXPECT_EQ(engine::decimalSeparator, '.'); // the tests run in the C locale
}

} // namespace
