#include "app/vcl/regionalsettings.h"

#include "engine/number_text.h"

#include <QLocale>

namespace app {

char decimalSeparatorOf(const QLocale& locale) {
    const QString symbol = locale.decimalPoint();
    if (symbol.size() != 1 || symbol.front().unicode() > 127) {
        return '.';
    }
    return static_cast<char>(symbol.front().unicode());
}

void readDecimalSeparator() {
    engine::decimalSeparator = decimalSeparatorOf(QLocale::system());
}

} // namespace app
