/*
 * Generates reproducible random systems of each sheet kind as cell texts and keeps only those the
 * engine solves uniquely. sheetsOf seeds one generator from kind and n, draws sheets through
 * randomSheet and cellText, and tests each with solvable. solvable reads the sheet via valuesOf
 * and runs engine::eliminate on it. Rejected draws still advance the generator, so the kept
 * systems depend on the whole draw sequence.
 */
#include "bench_sheets.h"

#include "engine/errors.h"
#include "engine/gauss_jordan.h"

#include <algorithm>
#include <charconv>
#include <random>

namespace bench {
namespace {

std::string cellText(SheetKind kind, std::mt19937_64& random) {
    // Every kind draws the sign first; smallNumbers gives 0 to 99, one time in four with one
    // decimal, as in "-42.7".
    const std::string sign = random() % 2 == 0 ? "-" : "";
    if (kind == SheetKind::smallNumbers) {
        const std::string whole = std::to_string(random() % 100);
        return sign + (random() % 4 == 0 ? whole + "." + std::to_string(random() % 10) : whole);
    }
    // The leading digit is 1 to 9, so there are 15 significant digits; a point of 3 gives
    // "123.456789012345", and exponents300 keeps one digit before the point and appends E-300 to
    // E300.
    std::string digits = std::to_string(1 + random() % 9);
    for (int d = 1; d < 15; ++d) {
        digits += static_cast<char>('0' + random() % 10);
    }
    if (kind == SheetKind::digits15) {
        const auto point = 1 + random() % 5;
        return sign + digits.substr(0, point) + "." + digits.substr(point);
    }
    const int exponent = static_cast<int>(random() % 601) - 300;
    return sign + digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(exponent);
}

SheetTexts randomSheet(SheetKind kind, int n, std::mt19937_64& random) {
    SheetTexts sheet(static_cast<std::size_t>(n));
    for (auto& equation : sheet) {
        for (int c = 0; c <= n; ++c) {
            equation.push_back(cellText(kind, random));
        }
    }
    return sheet;
}

// Whether the system has one solution within the range of doubles. Values of both signs with
// exponents anywhere in -300 .. 300 can make an answer of 1E600.
bool solvable(const SheetTexts& sheet) {
    engine::EquationModel model;
    // numCols is the number of unknowns, n; the b column travels in the matrix as its last entry.
    model.numRows = static_cast<std::uint8_t>(sheet.size());
    model.numCols = static_cast<std::uint8_t>(sheet.size());
    model.matrix = valuesOf(sheet);
    try {
        engine::eliminate(model);
    } catch (const engine::OverflowError&) {
        return false;
    }
    // Unique here means the model is not flagged noSolution and pivotRow holds no -1.
    return !model.noSolution &&
           std::find(model.pivotRow.begin(), model.pivotRow.end(), -1) == model.pivotRow.end();
}

} // namespace

engine::poleR2 valuesOf(const SheetTexts& sheet) {
    engine::poleR2 values;
    for (const auto& equation : sheet) {
        engine::poleR row;
        for (const std::string& text : equation) {
            double value = 0;
            // A text that from_chars cannot read leaves 0, the starting value.
            std::from_chars(text.data(), text.data() + text.size(), value);
            row.push_back(value);
        }
        values.push_back(row);
    }
    return values;
}

const char* nameOf(SheetKind kind) {
    switch (kind) {
    case SheetKind::smallNumbers:
        return "small";
    case SheetKind::digits15:
        return "digits15";
    case SheetKind::exponents300:
        return "exp300";
    }
    return "";
}

std::vector<SheetTexts> sheetsOf(SheetKind kind, int n, int count) {
    // The enum values 0, 1 and 2 give seeds such as 2020 for exponents300 at n = 20, so each kind
    // and size draws its own fixed sequence.
    std::mt19937_64 random(static_cast<unsigned>(kind) * 1000u + static_cast<unsigned>(n));
    std::vector<SheetTexts> sheets;
    while (static_cast<int>(sheets.size()) < count) {
        SheetTexts sheet = randomSheet(kind, n, random);
        if (solvable(sheet)) {
            sheets.push_back(sheet);
        }
    }
    return sheets;
}

} // namespace bench
