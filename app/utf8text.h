#pragma once

// Engine texts are UTF-8, the controls' are QString.

#include <QString>

#include <string_view>

namespace app {

inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace app
