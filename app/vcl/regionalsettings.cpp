/*
 * Reduces a locale's decimal symbol to one ASCII byte, falling back to '.', and applies this to
 * the system locale.
 */
#include "app/vcl/regionalsettings.h"

#include <QLocale>

namespace app {

char decimalSeparatorOf(const QLocale& locale) {
    const QString symbol = locale.decimalPoint();
    // A code point above 127 takes more than one UTF-8 byte.
    if (symbol.size() != 1 || symbol.front().unicode() > 127) {
        return '.';
    }
    return static_cast<char>(symbol.front().unicode());
}

char systemDecimalSeparator() {
    return decimalSeparatorOf(QLocale::system());
}

} // namespace app
