/*
 * Stores the separator in the engine's shared decimalSeparator.
 */
#include "app/decimalseparator.h"

#include "engine/number_text.h"

namespace app {

void useDecimalSeparator(char separator) {
    engine::decimalSeparator = separator;
}

} // namespace app
