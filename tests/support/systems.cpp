/*
 * Builds the engine's model from typed texts through a fake sheet, the same route Solve takes,
 * with "." set as the separator while it reads.
 */
#include "support/systems.h"

#include "support/decimal_separator_guard.h"
#include "support/engine_fakes.h"

namespace engine::testing {

EquationModel builtModel(const Texts& texts) {
    const DecimalSeparatorGuard separator('.');
    FakeSheet sheet;
    sheet.typeRows(texts);
    EquationModel model;
    buildModel(model, static_cast<std::uint8_t>(texts.size()),
               static_cast<std::uint8_t>(texts.front().size() - 1), sheet);
    return model;
}

} // namespace engine::testing
