#pragma once

// The numeric form of the system that the Solve command works on. The equation sheet is the
// only lasting store of the system; the model is rebuilt from it by every Solve.

#include "engine/rational.h"
#include "engine/sheet_ports.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Resizing keeps the first min(old, new) elements, zero-fills growth and drops the rest,
// which is exactly what std::vector::resize does.
using poleR = std::vector<double>;
using poleR2 = std::vector<poleR>;

// The exact values of the entries typed as fractions (1/3), which their doubles only come near:
// entry [i][j] belongs to matrix[i][j], and holds nothing for an entry typed as a decimal, whose
// double stands for that decimal itself. Empty as a whole when no entry is a typed fraction.
using TypedFractions = std::vector<std::vector<std::optional<Rational>>>;

struct EquationModel {
    std::uint8_t numRows = 0; // equations m
    std::uint8_t numCols = 0; // variables n
    poleR2 matrix;            // m rows of n coefficients and the right-hand side
    poleR solution;           // one entry per variable: x[j+1] is solution[j]
    // One entry per variable: the row whose right-hand side is the variable's value,
    // or -1 for a free variable.
    std::vector<std::int8_t> pivotRow;
    bool noSolution = false;
    // Made anew by every build; dropped wherever the matrix stops being the system as typed: when
    // the elimination writes the reduced matrix back, and when a system is loaded or pasted.
    TypedFractions typedFractions;
};

// The program's one model, empty at start.
extern EquationModel model;

// Sets the counts, resizes the arrays and reads sheet rows 1..rows, columns 0..cols into matrix
// (readCellValue: a number text, or a fraction, whose exact value goes to typedFractions), row by
// row and left to right. The first cell that is not a number ends the build with its
// ConversionError or OverflowError; the entries before it keep their new values.
void buildModel(EquationModel& target, std::uint8_t rows, std::uint8_t cols,
                const CellSheet& sheet);

} // namespace engine
