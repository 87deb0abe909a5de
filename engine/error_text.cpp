/*
 * Turns a failure message into the error box's text, adding a closing period where needed.
 */
#include "engine/error_text.h"

namespace engine {

std::string errorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

} // namespace engine
