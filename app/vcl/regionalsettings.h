#pragma once

class QLocale;

namespace app {

// The locale's decimal symbol as the single byte the number texts use; "." when the symbol is
// longer than one character or is not plain ASCII (a UTF-8 cell text cannot hold it as one byte).
char decimalSeparatorOf(const QLocale& locale);

// The decimal symbol of the user's regional settings, as above.
char systemDecimalSeparator();

} // namespace app
