// The LaTeX documents compile with pdflatex and the packages of texlive-latex-base alone, with
// no overfull box: those of the golden systems in every style, notation and with the reasons,
// those of a 20 x 20 system of 15-digit decimals, the widest matrices there are, those of
// systems without equations, and one whose pivot groups list their many operations.

#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "steps_support.h"
#include "support/decimal_separator_guard.h"
#include "support/temporary_folder.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine::steps {
namespace {

const std::filesystem::path goldenFolder = GJ_GOLDEN_DIR;

testing::Texts readSystem(const std::string& name) {
    return testing::readSystemFile(goldenFolder / (name + ".system"));
}

struct Document {
    std::string name;
    std::string system; // a golden system, or "digits15" for the 20 x 20 one
    StepsChoices choices;
    char separator;
    Path path{};
};

void PrintTo(const Document& d, std::ostream* out) {
    *out << d.name;
}

struct Compiled {
    int status = -1;
    std::string log;
};

// In a folder of its own (made by mkdtemp), so that two test runs on one machine, which compile
// the same documents, never write into each other's.
Compiled compile(const std::string& latex) {
    const test_support::TemporaryFolder folder;
    folder.write("steps.tex", latex);
    const std::string command =
        "cd '" + folder.path("") +
        "' && '" GJ_PDFLATEX "' -halt-on-error -interaction=nonstopmode steps.tex >/dev/null 2>&1";
    Compiled compiled;
    compiled.status = std::system(command.c_str());
    std::ifstream log(folder.path("steps.log"));
    std::ostringstream content;
    content << log.rdbuf();
    compiled.log = content.str();
    return compiled;
}

void expectCompiledCleanly(const Compiled& compiled) {
    EXPECT_EQ(compiled.status, 0) << "pdflatex failed; its log:\n" << compiled.log;
    ASSERT_FALSE(compiled.log.empty()) << "pdflatex wrote no log";
    std::istringstream lines(compiled.log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("Overfull"), std::string::npos) << line;
    }
}

class LatexDocument : public ::testing::TestWithParam<Document> {};

TEST_P(LatexDocument, compiles_without_an_overfull_box) {
    const Document& d = GetParam();
    const engine::testing::DecimalSeparatorGuard separator(d.separator);
    const testing::Texts texts =
        d.system == "digits15" ? testing::digits15System() : readSystem(d.system);
    const WorkedElimination worked = workElimination(testing::builtModel(texts), d.path);
    expectCompiledCleanly(compile(stepsLatexDocument(worked, d.choices)));
}

// A saved file may hold no equations, and the command line then prints their steps too: a
// system with nothing to write out, whose one solution is empty or whose every variable is free.
TEST(LatexOfNoEquations, compiles) {
    for (const std::uint8_t variables : {0, 5}) {
        SCOPED_TRACE(static_cast<int>(variables));
        EquationModel model;
        model.numCols = variables;
        model.solution.assign(variables, 0.0);
        model.pivotRow.assign(variables, 0);
        expectCompiledCleanly(compile(stepsLatexDocument(workElimination(model))));
    }
}

// n equations whose first column has no zero, so that its pivot needs a scaling and n − 1
// additions, more than stand over an arrow.
testing::Texts denseSystem(int n) {
    testing::Texts texts(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= n; ++j) {
            texts[i].push_back(std::to_string(i == j ? 2 * n + i : (3 * i + 5 * j) % 7 + 1));
        }
    }
    return texts;
}

// A group of many operations lists them, aligned at their arrows, in a box of their own above a
// plain arrow to its matrix, so that they keep the normal size when the matrix is shrunk; a group
// of four or fewer stays over the arrow. An equation's coefficient has its dot.
TEST(LatexOfManyOperations, lists_them_above_the_matrix_and_compiles) {
    const engine::testing::DecimalSeparatorGuard separator('.');
    const std::string many =
        stepsLatexDocument(workElimination(testing::builtModel(denseSystem(6))));
    EXPECT_NE(many.find("\\begin{aligned}\nR_{1}&\\to \\frac{1}{12}R_{1} \\\\\nR_{2}&\\to R_{2}-"),
              std::string::npos)
        << many;
    EXPECT_NE(many.find("\\end{aligned}$}\n\\end{center}\n\n\\begin{center}\n"), std::string::npos);
    EXPECT_NE(many.find("$\\displaystyle \\longrightarrow\n\\left("), std::string::npos);
    EXPECT_EQ(many.find("\\substack"), std::string::npos) << "every group has six operations";
    expectCompiledCleanly(compile(many));

    const std::string few =
        stepsLatexDocument(workElimination(testing::builtModel(readSystem("impossible"))));
    EXPECT_NE(
        few.find(
            "\\xrightarrow{\\substack{R_{1}\\leftrightarrow R_{2} \\\\ R_{3}\\to R_{3}-2R_{1}}}"),
        std::string::npos);
    EXPECT_EQ(few.find("aligned"), std::string::npos);
    EXPECT_NE(few.find("$-\\frac{1}{2}\\cdot E_{1}-2\\cdot E_{2}+E_{3}$"), std::string::npos);
}

struct NotationList {
    const char* name;
    Notation notation;
    const char* firstLines; // the list's opening and its first two operations
};

// In each notation the list aligns the operations at their relation: the arrow, wherever it
// stands, or the "=" of the equals notation; and the document compiles.
const NotationList notationLists[] = {
    {"target_first", Notation::targetFirst,
     "\\begin{aligned}\nR_{1}&\\to \\frac{1}{12}R_{1} \\\\\nR_{2}&\\to R_{2}-4R_{1} \\\\\n"},
    {"target_last", Notation::targetLast,
     "\\begin{aligned}\n\\frac{1}{12}R_{1}&\\to R_{1} \\\\\n-4R_{1}+R_{2}&\\to R_{2} \\\\\n"},
    {"equals", Notation::equals,
     "\\begin{aligned}\nR_{1}&=\\frac{1}{12}R_{1} \\\\\nR_{2}&=R_{2}-4R_{1} \\\\\n"},
};

TEST(LatexOfManyOperations, aligns_each_notation_at_its_relation) {
    const engine::testing::DecimalSeparatorGuard separator('.');
    const WorkedElimination worked = workElimination(testing::builtModel(denseSystem(6)));
    for (const NotationList& list : notationLists) {
        SCOPED_TRACE(list.name);
        const std::string latex =
            stepsLatexDocument(worked, {ValueStyle::fractions, false, list.notation, false});
        EXPECT_NE(latex.find(list.firstLines), std::string::npos) << latex;
        expectCompiledCleanly(compile(latex));
    }
}

// The notations, the reasons and the inverse, as their golden files show them, and at 20 x 20.
void appendChoiceDocuments(std::vector<Document>& list) {
    list.push_back({"textbook_target_last",
                    "textbook",
                    {ValueStyle::fractions, false, Notation::targetLast, false},
                    '.'});
    list.push_back({"textbook_equals",
                    "textbook",
                    {ValueStyle::fractions, false, Notation::equals, false},
                    '.'});
    list.push_back({"textbook_explained_single_operations",
                    "textbook",
                    {ValueStyle::fractions, true, Notation::targetFirst, true},
                    '.'});
    list.push_back({"impossible_target_last_explained",
                    "impossible",
                    {ValueStyle::fractions, false, Notation::targetLast, true},
                    '.'});
    list.push_back({"infinite_equals_explained_decimals_comma",
                    "infinite",
                    {ValueStyle::decimals, false, Notation::equals, true},
                    ','});
    list.push_back({"range_equals_explained_decimals",
                    "range",
                    {ValueStyle::decimals, false, Notation::equals, true},
                    '.'});
    // The longest reasons there are: 15-digit values in running text.
    list.push_back({"digits15_20x20_target_last_explained",
                    "digits15",
                    {ValueStyle::fractions, false, Notation::targetLast, true},
                    '.'});
    list.push_back({"digits15_20x20_equals_explained_decimals_comma",
                    "digits15",
                    {ValueStyle::decimals, true, Notation::equals, true},
                    ','});
    // [A | I] of 40 columns of 15-digit values: cut into column blocks.
    list.push_back({"digits15_20x20_inverse",
                    "digits15",
                    {ValueStyle::fractions, false, Notation::targetFirst, false, true},
                    '.'});
    list.push_back({"textbook_inverse",
                    "textbook",
                    {ValueStyle::fractions, false, Notation::targetFirst, false, true},
                    '.'});
}

// The golden files of the other paths, and the widest matrices by the path whose rows grow the
// most before they are reduced.
void appendPathDocuments(std::vector<Document>& list) {
    const StepsChoices fractions{ValueStyle::fractions, false};
    for (const auto& [name, path] : testing::otherPathGoldens) {
        const std::string stem(name);
        list.push_back({stem, stem.substr(0, stem.find('_')), fractions, '.', path});
    }
    list.push_back({"digits15_20x20_gaussian_fractions",
                    "digits15",
                    fractions,
                    '.',
                    {Method::gaussian, PivotRule::firstNonZero}});
}

std::vector<Document> documents() {
    const StepsChoices fractions{ValueStyle::fractions, false};
    const StepsChoices decimals{ValueStyle::decimals, false};
    const StepsChoices single{ValueStyle::fractions, true};
    std::vector<Document> list;
    for (const char* system : {"textbook", "infinite", "impossible", "range"}) {
        const std::string stem(system);
        list.push_back({stem + "_fractions", system, fractions, '.'});
        list.push_back({stem + "_decimals_comma", system, decimals, ','});
        list.push_back({stem + "_single_operations", system, single, '.'});
    }
    list.push_back({"digits15_20x20_fractions", "digits15", fractions, '.'});
    list.push_back({"digits15_20x20_decimals_comma", "digits15", decimals, ','});
    list.push_back({"digits15_20x20_single_operations", "digits15", single, '.'});
    appendChoiceDocuments(list);
    appendPathDocuments(list);
    return list;
}

INSTANTIATE_TEST_SUITE_P(Steps, LatexDocument, ::testing::ValuesIn(documents()),
                         test_names::byName);

} // namespace
} // namespace engine::steps
