// The steps' document as a value: its blocks for the 3 x 3 example, written out by hand in a
// notation of this test's own, and the rows that its matrices share; the outcome's sentences of
// systems that the golden files do not hold, read in the text form. What the writers make of a
// document is otherwise the golden files' concern (forms_golden_test.cpp).

#include "engine/steps/steps_document.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "steps_support.h"
#include "support/decimal_separator_guard.h"
#include "support/example_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::steps {
namespace {

// GCC 12 warns falsely (-Wrestrict) on chains of std::string +, so texts are joined by append.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

std::string valueText(const ShownValue& value) {
    std::string text = value.approximate ? "~" : "";
    text += value.negative ? "-" : "";
    text += value.digits;
    if (value.shape == ShownValue::Shape::fraction) {
        text += joined({"/", value.denominator});
    }
    if (value.powerOfTen) {
        text += joined({"e", std::to_string(*value.powerOfTen)});
    }
    return text;
}

struct OperatorName {
    Atom atom;
    const char* name;
};

const OperatorName operatorNames[] = {
    {Atom::vector, "vec"},      {Atom::matrixA, "A"},        {Atom::augmented, "[A|b]"},
    {Atom::negative, "neg"},    {Atom::plus, "+"},           {Atom::minus, "-"},
    {Atom::equals, "="},        {Atom::approximately, "~="}, {Atom::colon, ":"},
    {Atom::rightArrow, "->"},   {Atom::swapArrow, "<->"},    {Atom::assigns, ":="},
    {Atom::times, "*"},         {Atom::open, "("},           {Atom::close, ")"},
    {Atom::determinant, "det"}, {Atom::product, "."},        {Atom::checkMark, "ok"},
};

// Each piece as one word: «prose», x1 R1 E1 t1, a value as written, coef(...) for a coefficient,
// and a short name for every operator.
std::string word(const Piece& piece) {
    const std::string index = std::to_string(piece.index);
    switch (piece.atom) {
    case Atom::prose:
        return joined({"\u00ab", piece.prose, "\u00bb"});
    case Atom::variable:
        return joined({"x", index});
    case Atom::row:
        return joined({"R", index});
    case Atom::equation:
        return joined({"E", index});
    case Atom::parameter:
        return joined({"t", index});
    case Atom::value:
        return valueText(piece.value);
    case Atom::coefficient:
        return joined({"coef(", valueText(piece.value), ")"});
    case Atom::comma:
        return joined({"comma(", piece.prose, ")"});
    case Atom::signPower:
        return joined({"(-1)^", index});
    default:
        break;
    }
    for (const OperatorName& op : operatorNames) {
        if (op.atom == piece.atom) {
            return op.name;
        }
    }
    return "?";
}

std::string words(const Formula& formula) {
    std::string text;
    for (const Piece& piece : formula) {
        text += joined({text.empty() ? "" : " ", word(piece)});
    }
    return text;
}

std::string lines(const std::vector<Formula>& formulas) {
    std::string text;
    for (const Formula& formula : formulas) {
        text += joined({text.empty() ? "" : " / ", words(formula)});
    }
    return text;
}

std::string rowsOf(const MatrixBlock& matrix) {
    std::string text;
    for (const auto& row : matrix.rows) {
        text += text.empty() ? "" : " / ";
        for (std::size_t j = 0; j < row->size(); ++j) {
            text += joined({j == 0 ? "" : " ", valueText((*row)[j])});
        }
    }
    return text;
}

// One line a block: its kind, then its pieces.
std::vector<std::string> describe(const StepsDocument& document) {
    struct Describe {
        std::string operator()(const TitleBlock& b) const { return joined({"title: ", b.text}); }
        std::string operator()(const SectionBlock& b) const {
            return joined({"section: ", words(b.heading)});
        }
        std::string operator()(const SentenceBlock& b) const {
            return joined({"sentence: ", words(b.words)});
        }
        std::string operator()(const FormulasBlock& b) const {
            return joined({"formulas: ", lines(b.lines)});
        }
        std::string operator()(const MatrixBlock& b) const {
            return joined(
                {"matrix: ", lines(b.operations), b.operations.empty() ? "" : " => ", rowsOf(b)});
        }
    };
    std::vector<std::string> blocks;
    for (const StepsBlock& block : document.blocks) {
        blocks.push_back(std::visit(Describe{}, block));
    }
    return blocks;
}

WorkedElimination workedExample() {
    testing::Texts texts;
    for (const auto& row : test_support::exampleRows) {
        texts.emplace_back(std::begin(row), std::end(row));
    }
    return workElimination(testing::builtModel(texts));
}

TEST(StepsDocument, holds_the_blocks_of_the_example_in_reading_order) {
    const testing::DecimalSeparatorGuard separator('.');
    const StepsDocument document = stepsDocumentOf(workedExample(), {});
    const std::vector<std::string> expected = {
        "title: Steps of the elimination",
        "section: \u00abThe system\u00bb",
        "formulas: E1 : coef(2) x1 + x2 - x3 = 8 / E2 : neg coef(3) x1 - x2 + coef(2) x3 = -11 / "
        "E3 : neg coef(2) x1 + x2 + coef(2) x3 = -3",
        "sentence: \u00abAs a matrix \u00bb [A|b] \u00ab:\u00bb",
        "matrix: 2 1 -1 8 / -3 -1 2 -11 / -2 1 2 -3",
        "section: \u00abPivot column \u00bb x1 \u00ab, pivot row \u00bb R1",
        "matrix: R1 -> coef(1/2) R1 / R2 -> R2 + coef(3) R1 / R3 -> R3 + coef(2) R1 => "
        "1 1/2 -1/2 4 / 0 1/2 1/2 1 / 0 2 1 5",
        "section: \u00abPivot column \u00bb x2 \u00ab, pivot row \u00bb R2",
        "matrix: R2 -> coef(2) R2 / R1 -> R1 - coef(1/2) R2 / R3 -> R3 - coef(2) R2 => "
        "1 0 -1 3 / 0 1 1 2 / 0 0 -1 1",
        "section: \u00abPivot column \u00bb x3 \u00ab, pivot row \u00bb R3",
        "matrix: R3 -> neg R3 / R1 -> R1 + R3 / R2 -> R2 - R3 => 1 0 0 2 / 0 1 0 3 / 0 0 1 -1",
        "section: \u00abOutcome\u00bb",
        "sentence: \u00abThe rank of \u00bb A \u00ab is 3 and the rank of \u00bb [A|b] "
        "\u00ab is 3.\u00bb",
        "sentence: \u00abPivot columns: \u00bb x1 \u00ab, \u00bb x2 \u00ab, \u00bb x3 "
        "\u00ab; free columns: \u00bb \u00abnone\u00bb \u00ab.\u00bb",
        "formulas: det = (-1)^0 . 2 . ( 1/2 ) . ( -1 ) = -1",
        "sentence: \u00abOne solution:\u00bb",
        "formulas: x1 = 2 / x2 = 3 / x3 = -1",
        "sentence: \u00abCheck, the values put into the typed equations:\u00bb",
        "formulas: E1 : 2 * 2 + 3 - ( -1 ) = 8 ok / E2 : neg 3 * 2 - 3 + 2 * ( -1 ) = -11 ok / "
        "E3 : neg 2 * 2 + 3 + 2 * ( -1 ) = -3 ok",
    };
    EXPECT_EQ(describe(document), expected);
}

// With every single operation shown, a row that an operation leaves alone is the very row of the
// matrix before it, shown once.
TEST(StepsDocument, shares_the_rows_an_operation_left_unchanged) {
    const StepsDocument document = stepsDocumentOf(workedExample(), {ValueStyle::fractions, true});
    std::vector<const MatrixBlock*> matrices;
    for (const StepsBlock& block : document.blocks) {
        if (const auto* matrix = std::get_if<MatrixBlock>(&block)) {
            matrices.push_back(matrix);
        }
    }
    ASSERT_EQ(matrices.size(), 10U) << "the typed matrix and nine operations";
    // R1 → (1/2)·R1 changes R1 alone; R2 → R2 + 3·R1 then changes R2 alone.
    EXPECT_NE(matrices[1]->rows[0], matrices[0]->rows[0]);
    EXPECT_EQ(matrices[1]->rows[1], matrices[0]->rows[1]);
    EXPECT_EQ(matrices[1]->rows[2], matrices[0]->rows[2]);
    EXPECT_EQ(matrices[2]->rows[0], matrices[1]->rows[0]);
    EXPECT_NE(matrices[2]->rows[1], matrices[1]->rows[1]);
}

// The operations over each arrow, a group's (or a single operation's) on one line.
std::vector<std::string> operationsOf(const StepsDocument& document) {
    std::vector<std::string> operations;
    for (const StepsBlock& block : document.blocks) {
        if (const auto* matrix = std::get_if<MatrixBlock>(&block);
            matrix != nullptr && !matrix->operations.empty()) {
            operations.push_back(lines(matrix->operations));
        }
    }
    return operations;
}

const testing::Texts impossibleSystem = {
    {"0", "2", "4", "2"}, {"1", "1", "1", "1"}, {"2", "3", "4", "5"}};

struct NotationCase {
    const char* name;
    Notation notation;
    std::vector<std::string> example;    // its three pivot groups
    std::vector<std::string> impossible; // a swap, a unit factor, a fraction
};

// Every kind of operation in each notation: a swap reads the same in all three; the target's
// own term stands first, last or after "=", and a unit or negative factor folds into its sign.
const NotationCase notationCases[] = {
    {"target_first",
     Notation::targetFirst,
     {"R1 -> coef(1/2) R1 / R2 -> R2 + coef(3) R1 / R3 -> R3 + coef(2) R1",
      "R2 -> coef(2) R2 / R1 -> R1 - coef(1/2) R2 / R3 -> R3 - coef(2) R2",
      "R3 -> neg R3 / R1 -> R1 + R3 / R2 -> R2 - R3"},
     {"R1 <-> R2 / R3 -> R3 - coef(2) R1", "R2 -> coef(1/2) R2 / R1 -> R1 - R2 / R3 -> R3 - R2"}},
    {"target_last",
     Notation::targetLast,
     {"coef(1/2) R1 -> R1 / coef(3) R1 + R2 -> R2 / coef(2) R1 + R3 -> R3",
      "coef(2) R2 -> R2 / neg coef(1/2) R2 + R1 -> R1 / neg coef(2) R2 + R3 -> R3",
      "neg R3 -> R3 / R3 + R1 -> R1 / neg R3 + R2 -> R2"},
     {"R1 <-> R2 / neg coef(2) R1 + R3 -> R3",
      "coef(1/2) R2 -> R2 / neg R2 + R1 -> R1 / neg R2 + R3 -> R3"}},
    {"equals",
     Notation::equals,
     {"R1 := coef(1/2) R1 / R2 := R2 + coef(3) R1 / R3 := R3 + coef(2) R1",
      "R2 := coef(2) R2 / R1 := R1 - coef(1/2) R2 / R3 := R3 - coef(2) R2",
      "R3 := neg R3 / R1 := R1 + R3 / R2 := R2 - R3"},
     {"R1 <-> R2 / R3 := R3 - coef(2) R1", "R2 := coef(1/2) R2 / R1 := R1 - R2 / R3 := R3 - R2"}},
};

TEST(StepsDocument, writes_the_operations_in_each_notation) {
    const testing::DecimalSeparatorGuard separator('.');
    const WorkedElimination impossible = workElimination(testing::builtModel(impossibleSystem));
    for (const NotationCase& c : notationCases) {
        SCOPED_TRACE(c.name);
        const StepsChoices choices{ValueStyle::fractions, false, c.notation, false};
        EXPECT_EQ(operationsOf(stepsDocumentOf(workedExample(), choices)), c.example);
        EXPECT_EQ(operationsOf(stepsDocumentOf(impossible, choices)), c.impossible);
    }
}

// A rounded factor leaves an operation in the equals notation an operation: its "=" stays, and
// the factor keeps its own ≈, as in the other notations; in every form.
TEST(StepsDocument, keeps_the_equals_of_an_operation_beside_a_rounded_factor) {
    const testing::DecimalSeparatorGuard separator('.');
    const WorkedElimination worked =
        workElimination(testing::builtModel({{"3", "1", "2"}, {"1", "3", "4"}}));
    const StepsChoices choices{ValueStyle::decimals, false, Notation::equals, false};
    const std::vector<std::string> operations = operationsOf(stepsDocumentOf(worked, choices));
    // R2 → R2 − R1 leaves 8/3 in its column x2, so R1 loses 1/3 of R2.
    ASSERT_EQ(operations.size(), 2U);
    EXPECT_EQ(operations[0], "R1 := coef(~0.333333333333333) R1 / R2 := R2 - R1");
    EXPECT_EQ(operations[1], "R2 := coef(0.375) R2 / R1 := R1 - coef(~0.333333333333333) R2");
    EXPECT_NE(stepsText(worked, choices).find("  R1 = (\u22480.333333333333333)\u00b7R1\n"),
              std::string::npos);
    EXPECT_NE(stepsHtml(worked, choices)
                  .find("<li>R<sub>1</sub> = R<sub>1</sub> \u2212 (\u22480.333333333333333)"
                        "\u00b7R<sub>2</sub></li>"),
              std::string::npos);
    EXPECT_NE(stepsLatexBody(worked, choices).find("R_{1}=(\\approx 0.333333333333333)\\,R_{1}"),
              std::string::npos);
}

// The blocks of the first pivot group: with reasons, one sentence per operation before the
// matrix it leads to, or before each single operation's matrix.
std::vector<std::string> firstGroup(const StepsChoices& choices) {
    const std::vector<std::string> blocks = describe(stepsDocumentOf(workedExample(), choices));
    std::vector<std::string> group;
    bool inside = false;
    for (const std::string& block : blocks) {
        if (block.starts_with("section: ")) {
            if (inside) {
                break;
            }
            inside = block.find("x1") != std::string::npos;
            continue;
        }
        if (inside) {
            group.push_back(block.substr(0, block.find(':')));
        }
    }
    return group;
}

TEST(StepsDocument, places_each_reason_before_the_matrix_its_operation_leads_to) {
    const testing::DecimalSeparatorGuard separator('.');
    using Blocks = std::vector<std::string>;
    EXPECT_EQ(firstGroup({}), (Blocks{"matrix"}));
    EXPECT_EQ(firstGroup({ValueStyle::fractions, false, Notation::targetFirst, true}),
              (Blocks{"sentence", "sentence", "sentence", "matrix"}));
    EXPECT_EQ(firstGroup({ValueStyle::fractions, true, Notation::targetFirst, true}),
              (Blocks{"sentence", "matrix", "sentence", "matrix", "sentence", "matrix"}));
    const std::vector<std::string> blocks = describe(stepsDocumentOf(
        workedExample(), {ValueStyle::fractions, true, Notation::targetFirst, true}));
    const std::string scaling =
        "sentence: \u00abMake the pivot 1: multiply \u00bb R1 \u00ab by \u00bb 1/2 \u00ab.\u00bb";
    const std::string addition = "sentence: \u00abClear \u00bb x1 \u00ab from \u00bb R2 "
                                 "\u00ab: add \u00bb 3 \u00ab times \u00bb R1 \u00ab.\u00bb";
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), scaling), blocks.end());
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), addition), blocks.end());
}

struct OutcomeCase {
    const char* name;
    testing::Texts typed;
    std::vector<std::string> lines; // each a whole line of the text form
};

bool hasLine(const std::string& text, const std::string& wanted) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line == wanted) {
            return true;
        }
    }
    return false;
}

// The outcome's sentences, read in the text form: a column without a pivot is free only when
// there are solutions, and every value that Solve cannot write is named, those beyond the range
// in one sentence, those it writes as 0 in another.
TEST(OutcomeSentences, name_columns_without_a_pivot_and_values_a_double_cannot_hold) {
    const std::vector<OutcomeCase> cases = {
        {"no_solution",
         {{"0", "2", "4", "2"}, {"1", "1", "1", "1"}, {"2", "3", "4", "5"}},
         {"Column x3: every entry from row R3 down is 0, so x3 has no pivot.",
          "Pivot columns: x1, x2; columns without a pivot: x3."}},
        {"free_with_solutions",
         {{"1", "1", "1", "1"}, {"2", "2", "2", "2"}},
         {"Column x2: every entry from row R2 down is 0, so x2 is a free variable.",
          "Pivot columns: x1; free columns: x2, x3."}},
        {"two_values_beyond",
         {{"1E-300", "0", "0", "1E300"}, {"0", "1E-300", "0", "2E300"}, {"0", "0", "1", "1"}},
         {"The values x1 = 1E600 and x2 = 2E600 do not fit in a 64-bit real, so Solve stops "
          "with \"Floating point overflow\"; these steps show the exact values."}},
        {"a_value_and_an_entry_beyond",
         {{"1E-300", "0", "1E300", "1E300"}, {"0", "1E300", "1E-300", "1E-300"}},
         {"The value x1 = 1E600 and the entry 1E600 in row R1, column x3 of the reduced matrix "
          "(the row of x1) do not fit in a 64-bit real, so Solve stops with \"Floating point "
          "overflow\"; these steps show the exact values."}},
        {"one_value_too_small",
         {{"1E300", "0", "0"}, {"0", "1E300", "1E-300"}},
         {"x2 = 1E\u2212600 is too small for a 64-bit real: Solve writes 0."}},
        {"three_values_too_small",
         {{"1E300", "0", "0", "1E-300"},
          {"0", "1E300", "0", "-3E-300"},
          {"0", "0", "1E300", "1E-299"}},
         {"x1 = 1E\u2212600, x2 = \u22123E\u2212600 and x3 = 1E\u2212599 are too small for a "
          "64-bit real: Solve writes 0."}},
        {"two_entries_too_small",
         {{"1E300", "1E-300", "2E-300", "0"}, {"2E300", "2E-300", "4E-300", "0"}},
         {"The entries 1E\u2212600 in row R1, column x2 of the reduced matrix (the row of x1) "
          "and 2E\u2212600 in row R1, column x3 (the row of x1) are too small for a 64-bit "
          "real: Solve writes 0."}},
    };
    const testing::DecimalSeparatorGuard separator('.');
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = stepsText(workElimination(testing::builtModel(c.typed)));
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(hasLine(text, line)) << "no line \"" << line << "\" in\n" << text;
        }
        if (std::string_view(c.name) == "no_solution") {
            EXPECT_EQ(text.find("free"), std::string::npos) << text;
        }
    }
}

} // namespace
} // namespace engine::steps
