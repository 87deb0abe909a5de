#pragma once

#include "engine/equation_model.h"
#include "engine/sheet_ports.h"

namespace engine {

// Writes the reduced matrix back into the sheet and lists the values, or reports that there is
// no solution or infinitely many.
void presentResults(EquationModel& target, CellSheet& sheet, ResultList& results,
                    MessageBox& messages);

// The two steps of "Solve the system" that belong to whoever holds the sheet: reading the
// system into the model, and showing what the elimination left there.
class SolveSteps {
public:
    virtual ~SolveSteps() = default;
    virtual void build() = 0;
    // Called once the build has succeeded and before the elimination reduces the model in place:
    // the one moment at which the system as built can be seen (to work the elimination again,
    // step by step). Nothing by default, so a Solve that nobody watches pays nothing for it.
    virtual void built(const EquationModel& /*system*/) {}
    virtual void present() = 0;

protected:
    SolveSteps() = default;
    SolveSteps(const SolveSteps&) = default;
    SolveSteps& operator=(const SolveSteps&) = default;
};

// The whole "Solve the system" command: build, clear the verdict, eliminate, present. A failure
// (a bad cell, an overflow) propagates as an exception.
void solveSystem(EquationModel& target, SolveSteps& steps);

// The same command over plain ports: the model is built from the sheet with the given counts,
// and the results are presented back into it. When `built` is given it receives a copy of the
// model as built, before the elimination, also when the elimination then fails.
void solveSystem(EquationModel& target, std::uint8_t rows, std::uint8_t cols, CellSheet& sheet,
                 ResultList& results, MessageBox& messages, EquationModel* built = nullptr);

} // namespace engine
