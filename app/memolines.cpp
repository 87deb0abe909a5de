/*
 * Clears and appends memo lines for the engine, converting each UTF-8 line to a QString.
 */
#include "app/memolines.h"

#include "app/utf8text.h"
#include "app/vcl/tmemo.h"

namespace app {

void MemoLines::clear() {
    memo_.clearLines();
}

void MemoLines::append(std::string_view line) {
    memo_.addLine(fromUtf8(line));
}

} // namespace app
