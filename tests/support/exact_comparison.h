#pragma once

// Checks of the elimination against the exact reduction of the same decimals, as GoogleTest
// expectations.

#include "engine/equation_model.h"
#include "support/exact_reference.h"
#include "support/systems.h"

#include <string>

namespace engine::testing {

// Equal bit for bit, so that -0 differs from 0.
void expectSameDouble(double actual, double expected, const std::string& where);

struct Outcome {
    Verdict verdict;
    poleR solution;
};

// Types the system into a sheet, runs the Solve command and checks all that it leaves against
// the exact reduction of the texts: the verdict shown; for a contradiction the sheet as typed;
// otherwise every matrix entry and sheet cell, each the exact reduced form's entry rounded to
// nearest; for one solution every value and result line.
Outcome solveAndCompareWithExact(const Texts& typed);

// Eliminates a model of these doubles and checks the verdict, the matrix and the values against
// the exact reduction of their shortest decimals, the numbers that the doubles stand for.
Outcome eliminateAndCompareWithExact(const poleR2& augmented);

} // namespace engine::testing
