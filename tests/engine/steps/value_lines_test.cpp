// Values in the steps as a reader meets them: fractions of long rows found exactly, and the one
// way each form writes a rounded value (≈ as the relation of an equation, or right before an
// entry of a vector or a matrix).

#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "support/decimal_separator_guard.h"
#include "support/systems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::steps {
namespace {

using engine::testing::DecimalSeparatorGuard;
using engine::testing::Texts;

std::string stepsOf(const Texts& system, StepsForm form, ValueStyle style) {
    const WorkedElimination worked = workElimination(testing::builtModel(system));
    return stepsDocument(form, worked, {style, false});
}

// A pivot 999999 in a row whose entries share a long denominator: 1/999999 is the value of the
// factor and of the right-hand side, though 1/999999 in floating point turns just above 999999
// again. And 6000000 as a pivot: 1/6000000 is shorter than its decimal.
const Texts oneOver999999 = {
    {"0", "0", "999999", "1"}, {"1", "5000000", "0", "0"}, {"1000000", "0", "0", "0"}};
const Texts oneOver999999Factor = {
    {"0", "1", "999999", "0"}, {"0", "6000000", "0", "0"}, {"6000000", "0", "0", "0"}};
// x1 is rounded, both alone and beside an exact term, and negative.
const Texts roundedSolution = {{"1234567890123", "1", "1", "-1000.3713"}, {"0", "1", "0", "1"}};
// The contradiction reads 0 ≈ a rounded value.
const Texts roundedContradiction = {{"123456789", "123456789", "1000"}, {"1", "1", "-2"}};

struct LinesCase {
    const char* name;
    const Texts* system;
    StepsForm form;
    ValueStyle style;
    std::vector<std::string> lines; // each found in the steps as a whole line
    std::vector<std::string> never; // found nowhere
};

const std::vector<std::string> noUnicodeApproximation = {"\u2248"};
const std::vector<std::string> noApproximationAfterRelation = {"= \u2248", "\u2212\u2248",
                                                               "\u2248 \u2248"};
const std::vector<std::string> noLatexApproximationAfterRelation = {"=\\approx", "-\\approx",
                                                                    "\\approx \\approx"};

const std::vector<LinesCase> linesCases = {
    {"one_over_999999_in_the_matrix",
     &oneOver999999,
     StepsForm::text,
     ValueStyle::fractions,
     {"  R3 \u2192 (1/999999)\u00b7R3", "  [ 0  0  1 | 1/999999 ]", "  x3 = 1/999999"},
     noUnicodeApproximation},
    {"one_over_999999_as_the_factor",
     &oneOver999999Factor,
     StepsForm::text,
     ValueStyle::fractions,
     {"  R1 \u2192 (1/6000000)\u00b7R1", "  R2 \u2192 (1/6000000)\u00b7R2",
      "  R3 \u2192 (1/999999)\u00b7R3"},
     noUnicodeApproximation},
    {"one_over_999999_in_decimals",
     &oneOver999999,
     StepsForm::text,
     ValueStyle::decimals,
     {"  R3 \u2192 (\u22481.000001000001E\u22126)\u00b7R3",
      "  [ 0  0  1 | \u22481.000001000001E\u22126 ]", "  x3 \u2248 1.000001000001E\u22126"},
     {}},
    {"rounded_solution_text",
     &roundedSolution,
     StepsForm::text,
     ValueStyle::fractions,
     {"  x1 \u2248 \u22128.11110760300297E\u221210 \u2212 (1/1234567890123)\u00b7t1",
      "  x = (\u2248\u22128.11110760300297E\u221210, 1, 0)"},
     noApproximationAfterRelation},
    {"rounded_solution_html",
     &roundedSolution,
     StepsForm::html,
     ValueStyle::fractions,
     {"<p class=\"formulas\">x<sub>1</sub> \u2248 \u22128.11110760300297E\u221210 \u2212 "
      "(1/1234567890123)\u00b7t<sub>1</sub><br>",
      "<p class=\"formulas\"><b>x</b> = (\u2248\u22128.11110760300297E\u221210, 1, 0)<br>"},
     noApproximationAfterRelation},
    {"rounded_solution_latex",
     &roundedSolution,
     StepsForm::latex,
     ValueStyle::fractions,
     {"x_{1}\\approx -8.11110760300297\\cdot 10^{-10}-\\frac{1}{1234567890123}t_{1} \\\\",
      "\\mathbf{x}=(\\approx -8.11110760300297\\cdot 10^{-10},\\ 1,\\ 0) \\\\"},
     noLatexApproximationAfterRelation},
    {"rounded_contradiction_text",
     &roundedContradiction,
     StepsForm::text,
     ValueStyle::fractions,
     {"No solution: row R2 of the reduced matrix reads 0 \u2248 \u22122.00000810000007, which "
      "no values of the variables satisfy.",
      "It comes from the typed equations: \u2212(1/123456789)\u00b7E1 + E2 gives 0 \u2248 "
      "\u22122.00000810000007."},
     noApproximationAfterRelation},
    {"rounded_contradiction_html",
     &roundedContradiction,
     StepsForm::html,
     ValueStyle::fractions,
     {"<p>No solution: row R<sub>2</sub> of the reduced matrix reads 0 \u2248 "
      "\u22122.00000810000007, which no values of the variables satisfy.</p>"},
     noApproximationAfterRelation},
    {"rounded_contradiction_latex",
     &roundedContradiction,
     StepsForm::latex,
     ValueStyle::fractions,
     {"\\noindent No solution: row $R_{2}$ of the reduced matrix reads "
      "$0\\approx -2.00000810000007$, which no values of the variables satisfy."},
     noLatexApproximationAfterRelation},
};

bool hasLine(const std::string& text, const std::string& line) {
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        const std::size_t end = at + line.size();
        if ((at == 0 || text[at - 1] == '\n') && (end == text.size() || text[end] == '\n')) {
            return true;
        }
    }
    return false;
}

TEST(StepsValues, show_exact_fractions_and_write_approximately_once) {
    const DecimalSeparatorGuard separator('.');
    for (const LinesCase& c : linesCases) {
        SCOPED_TRACE(c.name);
        const std::string steps = stepsOf(*c.system, c.form, c.style);
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(hasLine(steps, line)) << "missing line: " << line << "\nin:\n" << steps;
        }
        for (const std::string& part : c.never) {
            EXPECT_EQ(steps.find(part), std::string::npos) << "found: " << part;
        }
    }
}

} // namespace
} // namespace engine::steps
