// The three forms of four systems (the textbook 3 x 3, one with two free variables, one with no
// solution, and one with a column already reduced, a free column with no row left, values far
// outside the double range and an answer beyond it), in both value styles and with a comma
// separator, against golden files byte for byte; the first three by other methods and pivot
// rules, each method and each rule shown at least once. Golden files are never rewritten by a
// normal run: with GJ_REGENERATE_GOLDEN=1 in the environment the test writes what the forms give
// now and fails, so that the change is looked at (git diff) before it is committed.
// golden/README.md says the same. The other two notations of the operations, the reasons of the
// steps and the inverse of A have files of their own for a few of the systems. Beside them, in
// the text form with every single operation shown, the matrices of one pivot group keep their
// columns in place.

#include "engine/number_text.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "steps_support.h"
#include "support/decimal_separator_guard.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::steps {
namespace {

const std::filesystem::path goldenFolder = GJ_GOLDEN_DIR;

testing::Texts readSystem(const std::string& name) {
    return testing::readSystemFile(goldenFolder / (name + ".system"));
}

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

enum class Form { text, latex, html };

std::string pathInfix(Path path) {
    static const char* const methods[] = {"gauss-jordan", "gaussian", "forward-backward"};
    static const char* const pivots[] = {"first", "largest", "one"};
    if (path == Path{}) {
        return "";
    }
    return std::string(".") + methods[static_cast<int>(path.method)] + "." +
           pivots[static_cast<int>(path.pivot)];
}

struct GoldenCase {
    std::string name;
    std::string system;
    Form form;
    ValueStyle style;
    char separator;
    bool singleOperations;
    Notation notation = Notation::targetFirst;
    bool explain = false;
    bool inverse = false;
    Path path{};

    // "textbook.gaussian.first.fractions.point.txt": the path only when it is not the default.
    std::string fileName() const {
        static const char* const extensions[] = {"txt", "tex", "html"};
        static const char* const notations[] = {"", ".target-last", ".equals"};
        return system + pathInfix(path) + (singleOperations ? ".single" : "") +
               notations[static_cast<int>(notation)] + (explain ? ".explain" : "") +
               (inverse ? ".inverse" : "") +
               (style == ValueStyle::fractions ? ".fractions" : ".decimals") +
               (separator == ',' ? ".comma." : ".point.") + extensions[static_cast<int>(form)];
    }
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.fileName();
}

std::string formOf(const GoldenCase& c) {
    const testing::DecimalSeparatorGuard separator(c.separator);
    const WorkedElimination worked =
        workElimination(testing::builtModel(readSystem(c.system)), c.path);
    const StepsChoices choices{c.style, c.singleOperations, c.notation, c.explain, c.inverse};
    switch (c.form) {
    case Form::text:
        return stepsText(worked, choices);
    case Form::latex:
        return stepsLatexDocument(worked, choices);
    case Form::html:
        return stepsHtml(worked, choices);
    }
    return {};
}

// The first line where the two differ, for the failure message.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual);
    std::istringstream e(expected);
    std::string lineA;
    std::string lineE;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreE = static_cast<bool>(std::getline(e, lineE));
        if (!moreA && !moreE) {
            return "only in line endings";
        }
        if (lineA != lineE || moreA != moreE) {
            return "line " + std::to_string(line) + ":\n  now:    " + lineA +
                   "\n  golden: " + lineE;
        }
    }
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, form_matches_its_golden_file) {
    const GoldenCase& c = GetParam();
    const std::filesystem::path path = goldenFolder / c.fileName();
    const std::string actual = formOf(c);
    const char* regenerate = std::getenv("GJ_REGENERATE_GOLDEN");
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        FAIL() << "rewrote " << path << "; review it with git diff before committing";
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing";
    const std::string expected = contentOf(path);
    EXPECT_TRUE(actual == expected)
        << c.fileName() << " differs at " << firstDifference(actual, expected);
}

// Whether the line starts a block of the LaTeX form or ends one: the blank line goes after it.
bool endsLatexBlock(const std::string& line) {
    return line == "\\end{center}" || line == "\\end{sloppypar}" ||
           line.starts_with("\\section*{") || line.starts_with("\\subsection*{");
}

// One blank line between the blocks of the text and LaTeX forms, never two; HTML lays its blocks
// out itself and has none.
TEST_P(Golden, separates_its_blocks_evenly) {
    const GoldenCase& c = GetParam();
    const std::string actual = formOf(c);
    EXPECT_EQ(actual.find("\n\n\n"), std::string::npos);
    if (c.form == Form::html) {
        EXPECT_EQ(actual.find("\n\n"), std::string::npos);
    }
    if (c.form != Form::latex) {
        return;
    }
    std::istringstream lines(actual);
    for (std::string line, next; std::getline(lines, line);) {
        if (endsLatexBlock(line)) {
            ASSERT_TRUE(std::getline(lines, next)) << line << " ends the document";
            EXPECT_EQ(next, "") << "no blank line after " << line;
        }
    }
}

// Each notation and the reasons in every form, each at least once, on the example and on
// systems that swap rows (impossible), have free variables (infinite) or show a rounded factor
// (range); not every combination of them.
template <std::size_t N>
void appendNotationCases(std::vector<GoldenCase>& cases,
                         const std::pair<Form, const char*> (&forms)[N]) {
    struct Combination {
        const char* name;
        const char* system;
        Notation notation;
        bool explain;
        ValueStyle style;
        char separator;
    };
    const Combination combinations[] = {
        {"target_last", "textbook", Notation::targetLast, false, ValueStyle::fractions, '.'},
        {"equals", "textbook", Notation::equals, false, ValueStyle::fractions, '.'},
        {"explained", "textbook", Notation::targetFirst, true, ValueStyle::fractions, '.'},
        {"target_last_explained", "impossible", Notation::targetLast, true, ValueStyle::fractions,
         '.'},
        {"equals_explained_decimals_comma", "infinite", Notation::equals, true,
         ValueStyle::decimals, ','},
        {"equals_decimals", "range", Notation::equals, false, ValueStyle::decimals, '.'},
    };
    for (const Combination& c : combinations) {
        for (const auto& [form, formName] : forms) {
            cases.push_back({std::string(c.system) + "_" + formName + "_" + c.name, c.system, form,
                             c.style, c.separator, false, c.notation, c.explain});
        }
    }
}

std::vector<GoldenCase> goldenCases() {
    std::vector<GoldenCase> cases;
    const std::pair<Form, const char*> forms[] = {
        {Form::text, "text"}, {Form::latex, "latex"}, {Form::html, "html"}};
    for (const char* system : {"textbook", "infinite", "impossible", "range"}) {
        for (const auto& [form, formName] : forms) {
            const std::string stem = std::string(system) + "_" + formName;
            cases.push_back({stem + "_fractions", system, form, ValueStyle::fractions, '.', false});
            cases.push_back({stem + "_decimals", system, form, ValueStyle::decimals, '.', false});
            cases.push_back(
                {stem + "_decimals_comma", system, form, ValueStyle::decimals, ',', false});
            cases.push_back(
                {stem + "_fractions_comma", system, form, ValueStyle::fractions, ',', false});
        }
    }
    cases.push_back({"textbook_text_single_operations", "textbook", Form::text,
                     ValueStyle::fractions, '.', true});
    appendNotationCases(cases, forms);
    cases.push_back({"textbook_text_single_operations_explained", "textbook", Form::text,
                     ValueStyle::fractions, '.', true, Notation::targetFirst, true});
    // The inverse of the example, and the sentence of an A without one.
    for (const auto& [form, formName] : forms) {
        for (const char* system : {"textbook", "impossible"}) {
            cases.push_back({std::string(system) + "_" + formName + "_inverse", system, form,
                             ValueStyle::fractions, '.', false, Notation::targetFirst, false,
                             true});
        }
    }
    for (const auto& [name, path] : testing::otherPathGoldens) {
        const std::string stem(name);
        const std::string system = stem.substr(0, stem.find('_'));
        for (const auto& [form, formName] : forms) {
            cases.push_back(
                {stem + "_" + formName, system, form, ValueStyle::fractions, '.', false});
            cases.back().path = path;
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Forms, Golden, ::testing::ValuesIn(goldenCases()), test_names::byName);

// Where a matrix line of the text form has its bar and its closing bracket, in code points.
struct MatrixLine {
    std::size_t bar;
    std::size_t end;

    bool operator==(const MatrixLine&) const = default;
};

std::size_t codePoints(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return count;
}

// The matrix lines of each pivot group, from its heading to the next heading.
std::vector<std::vector<MatrixLine>> matrixLinesByGroup(const std::string& text) {
    std::vector<std::vector<MatrixLine>> groups;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Pivot column ") || line == "Outcome") {
            groups.emplace_back();
        } else if (!groups.empty() && line.starts_with("  [")) {
            const std::string_view view(line);
            groups.back().push_back({codePoints(view.substr(0, view.find('|'))), codePoints(view)});
        }
    }
    return groups;
}

// Every matrix line of each pivot group has its bar and its bracket where the group's first has,
// and each single operation has a matrix of its own, every line of which was looked at.
void expectBarInPlace(const testing::Texts& typed, const StepsChoices& choices) {
    const WorkedElimination worked = workElimination(testing::builtModel(typed));
    const std::vector<std::vector<MatrixLine>> groups =
        matrixLinesByGroup(stepsText(worked, choices));
    std::size_t matrixLines = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        matrixLines += groups[g].size();
        for (const MatrixLine& line : groups[g]) {
            EXPECT_EQ(line, groups[g].front()) << "in group " << g + 1;
        }
    }
    std::size_t operations = 0;
    for (const PivotGroup& group : worked.groups) {
        operations += group.operations.size();
    }
    EXPECT_EQ(matrixLines, operations * worked.equations);
}

// Also with the reasons' sentences between the matrices of a group.
TEST(TextForm, keeps_the_bar_in_place_through_a_pivot_group) {
    const testing::DecimalSeparatorGuard separator('.');
    for (const char* system : {"textbook", "infinite", "impossible", "range"}) {
        for (const ValueStyle style : {ValueStyle::fractions, ValueStyle::decimals}) {
            for (const bool explain : {false, true}) {
                SCOPED_TRACE(std::string(system) +
                             (style == ValueStyle::fractions ? ", fractions" : ", decimals") +
                             (explain ? ", explained" : ""));
                expectBarInPlace(readSystem(system), {style, true, Notation::targetFirst, explain});
            }
        }
    }
}

} // namespace
} // namespace engine::steps
