/*
 * Resets the result list to the single heading line "Solution".
 */
#include "engine/sheet_ports.h"

namespace engine {

void resetResultList(ResultList& results) {
    results.clear();
    results.append("Solution");
}

} // namespace engine
