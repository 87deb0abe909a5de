#pragma once

namespace app {

// Hands the regional decimal symbol to the number texts; the application calls it at start-up
// and whenever the desktop announces new regional settings.
void useDecimalSeparator(char separator);

} // namespace app
