#pragma once

// What the tests of the worked elimination share: systems typed as texts, rationals as GMP's,
// operations and matrices as short texts that a table can spell out.

#include "engine/equation_model.h"
#include "engine/rational.h"
#include "engine/steps/worked_elimination.h"
#include "support/exact_reference.h"

#include <filesystem>
#include <gmpxx.h>
#include <string>
#include <vector>

namespace engine::testing {

// A system file of the golden folder: "m n" and then m lines of n + 1 numbers, the saved-system
// layout with a point separator. A file that cannot be read whole fails the test.
Texts readSystemFile(const std::filesystem::path& path);

inline mpq_class toMpq(const Rational& value) {
    return mpq_class(value.toString());
}

// 20 equations in 20 variables, every entry of 15 significant digits with up to 5 before the
// point, as the elimination benchmarks' second family: the widest matrices the steps show.
Texts digits15System();

// The golden files of the paths other than the default, "<system>_<method>_<rule>": each method
// and each pivot rule at least once, not every combination.
struct PathGolden {
    const char* name;
    steps::Path path;
};
inline constexpr PathGolden otherPathGoldens[] = {
    {"textbook_gaussian_first", {steps::Method::gaussian, steps::PivotRule::firstNonZero}},
    {"textbook_forward_backward_largest",
     {steps::Method::forwardBackward, steps::PivotRule::largest}},
    {"textbook_gauss_jordan_largest", {steps::Method::gaussJordan, steps::PivotRule::largest}},
    {"infinite_gaussian_first", {steps::Method::gaussian, steps::PivotRule::firstNonZero}},
    {"infinite_forward_backward_largest",
     {steps::Method::forwardBackward, steps::PivotRule::largest}},
    {"impossible_gaussian_one", {steps::Method::gaussian, steps::PivotRule::one}},
    {"impossible_forward_backward_largest",
     {steps::Method::forwardBackward, steps::PivotRule::largest}},
};

// "R1 <-> R3", "R2 *= 1/4", "R3 += -2 R2", rows from 1.
std::string describe(const steps::RowOperation& operation);
std::vector<std::string> describe(const std::vector<steps::RowOperation>& operations);

// Every entry as Rational::toString writes it, row by row.
Texts entriesOf(const steps::MatrixSnapshot& matrix);

} // namespace engine::testing
