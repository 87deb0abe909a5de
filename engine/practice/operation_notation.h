#pragma once

// A student's row operation written back in the notation the steps use for their own, in the
// steps' pieces (so every form of the steps can write it) and in their text form:
//
//   targetFirst  R2 → 2·R2 − 3·R1     R1 → (1/2)·R1     R1 ↔ R3
//   targetLast   −3·R1 + 2·R2 → R2    (1/2)·R1 → R1     R1 ↔ R3
//   equals       R2 = 2·R2 − 3·R1     R1 = (1/2)·R1     R1 ↔ R3
//
// The factors are exact, whatever their size (never rounded as the steps round a large value),
// so that readOperations reads every such text back as the same operation.

#include "engine/practice/row_operation.h"
#include "engine/steps/steps_document.h"

#include <string>

namespace engine::practice {

steps::Formula operationFormula(const RowOperation& operation, steps::Notation notation);

// The formula in the steps' text form.
std::string operationText(const RowOperation& operation, steps::Notation notation);

} // namespace engine::practice
