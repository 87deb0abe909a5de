#pragma once

#include "engine/equation_model.h"
#include "engine/sheet_ports.h"

namespace engine {

// Writes the reduced matrix back into the sheet and lists the values, or reports that there is
// no solution or infinitely many. It only reads the model: solution is the elimination's to
// write.
void presentResults(const EquationModel& target, CellSheet& sheet, ResultList& results,
                    MessageBox& messages);

// The whole "Solve the system" command over plain ports, for a caller without a window: build
// the model from the sheet with the given counts, clear the verdict, eliminate, and present the
// results back into the sheet. A failure (a bad cell, an overflow) propagates as an exception.
// The window runs the same sequence in its own handler, where the Steps window sees the model
// between the build and the elimination.
void solveSystem(EquationModel& target, std::uint8_t rows, std::uint8_t cols, CellSheet& sheet,
                 ResultList& results, MessageBox& messages);

} // namespace engine
