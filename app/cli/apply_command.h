#pragma once

// --apply: a student's row operations on the system of a file, printed as the steps' forms print
// theirs:
//
//   model as built ──startPractice──> record ──readOperations, apply…──> record
//   ──practiceDocumentOf (with the outcome of the steps' path, and its hint when asked)──>
//   document ──writeSteps (the form asked for)──> standard output

#include "app/cli/command_line.h"
#include "engine/equation_model.h"

#include <iosfwd>

namespace app::cli {

// Writes the record of request.operations applied to the model's system. Throws
// std::runtime_error with the reader's message ("Operation 1 (R4 -> R4 + R1): R4: the system
// has 3 equations.") for an operation that cannot be read or applied, before anything is printed.
void printAppliedOperations(const Request& request, const engine::EquationModel& model,
                            std::ostream& out);

} // namespace app::cli
