#pragma once

#include <QString>

namespace app {

// The caption of every message and error box: the executable's file name without its folder and
// without everything from its first ".", the first character as it is and the rest in lower case.
QString applicationTitle(const QString& executablePath);

} // namespace app
