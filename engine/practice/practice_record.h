#pragma once

// A practice of the elimination: the system as Solve's build left it in the model, read exactly
// as the worked elimination reads it (a typed 0.1 is 1/10), and each row operation the student
// chose with the matrix after it:
//
//   model ──startPractice──> PracticeRecord ──apply(operation)…──> PracticeRecord
//                            (the start, each operation with the matrix after it; a plain value
//                             that the steps' forms can write as they write the steps)
//
// Each row of a matrix here is in lowest terms on its own: its integers and their common
// denominator have no common factor, and the denominator is positive. A row an operation left
// alone is the very row of the matrix before it.

#include "engine/equation_model.h"
#include "engine/practice/row_operation.h"
#include "engine/steps/worked_elimination.h"

#include <cstdint>
#include <vector>

namespace engine::practice {

struct AppliedOperation {
    RowOperation operation;
    steps::MatrixSnapshot after;
};

struct PracticeRecord {
    std::uint8_t equations = 0;
    std::uint8_t variables = 0;
    steps::MatrixSnapshot start; // as typed
    std::vector<AppliedOperation> applied;

    // The matrix after the last operation, or the start before the first.
    const steps::MatrixSnapshot& current() const {
        return applied.empty() ? start : applied.back().after;
    }
};

// Throws OverflowError for an infinite or NaN entry, which has no exact value, as the worked
// elimination does.
PracticeRecord startPractice(const EquationModel& system);

// The matrix after one operation. Throws std::invalid_argument for an operation that names a
// row the matrix does not have or breaks the rules of its kind (row_operation.h).
steps::MatrixSnapshot applied(const steps::MatrixSnapshot& matrix, const RowOperation& operation);

// Applies the operation to the current matrix and records it.
void apply(PracticeRecord& record, const RowOperation& operation);

} // namespace engine::practice
