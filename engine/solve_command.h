#pragma once

#include "engine/equation_model.h"
#include "engine/sheet_ports.h"

namespace engine {

// Writes the reduced matrix back into the sheet and lists the values, or reports that there is
// no solution or infinitely many.
void presentResults(EquationModel& target, CellSheet& sheet, ResultList& results,
                    MessageBox& messages);

// The whole "Solve the system" command: build the model from the sheet with the given counts,
// eliminate, present. A failure (a bad cell, an overflow) propagates as an exception.
void solveSystem(EquationModel& target, std::uint8_t rows, std::uint8_t cols, CellSheet& sheet,
                 ResultList& results, MessageBox& messages);

} // namespace engine
