#pragma once

// A practice record as a steps document, so that the steps' three writers (steps_forms.h) write
// it as they write the steps:
//
//   PracticeRecord, outcome, hint ──practiceDocumentOf──> StepsDocument ──writeSteps──> text,
//                                                                          LaTeX or HTML
//
// The blocks: the start matrix; each operation, in the chosen notation over the arrow, with the
// matrix after it; the status line (status_line.h), if the matrix has reached an echelon form;
// and, when asked for and there is one, the hint on a line of its own, then its reason.

#include "engine/practice/hint.h"
#include "engine/practice/practice_record.h"
#include "engine/steps/steps_document.h"
#include "engine/steps/worked_elimination.h"

#include <optional>

namespace engine::practice {

// `outcome`: the worked elimination of the system the practice started from; of the choices,
// the notation and the values' style count.
steps::StepsDocument practiceDocumentOf(const PracticeRecord& record,
                                        const steps::WorkedElimination& outcome,
                                        const steps::StepsChoices& choices,
                                        const std::optional<Hint>& hint);

} // namespace engine::practice
