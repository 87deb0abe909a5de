#include "app/messageboxes.h"

#include "app/utf8text.h"
#include "app/vcl/tmessageform.h"

namespace app {

// Shows each engine message, converted from UTF-8, in a message box.
void MessageBoxes::showMessage(std::string_view text) {
    ShowMessage(fromUtf8(text));
}

} // namespace app
