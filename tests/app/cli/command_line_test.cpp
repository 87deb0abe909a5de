// The command line run as a user runs it: the real program, started without a display, with
// the system in a file. What --steps prints is compared with the forms written in this process
// from the same system, so the test says that the command line shows exactly what the forms
// make of the file, whatever their wording.

#include "app/cli/command_line.h"
#include "engine/number_text.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "support/example_system.h"
#include "support/systems.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::steps::StepsChoices;
using engine::steps::ValueStyle;
using engine::steps::WorkedElimination;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        result.append(c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1));
    }
    return result.append("'");
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// CTest runs the tests of this program side by side: each has a folder of its own.
fs::path testFolder() {
    std::string name = "gj_cli_";
    name.append(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const fs::path folder = fs::path(::testing::TempDir()) / name;
    fs::create_directories(folder);
    return folder;
}

// The program with these arguments, with no display and no platform named, in the locale given.
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& locale = "C") {
    const fs::path folder = testFolder();
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=";
    command.append(locale).append(" ").append(quoted(GJ_PROGRAM));
    for (const std::string& argument : arguments) {
        command.append(" ").append(quoted(argument));
    }
    command.append(" >").append(quoted((folder / "out").string()));
    command.append(" 2>").append(quoted((folder / "err").string()));
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = contentsOf(folder / "out");
    run.err = contentsOf(folder / "err");
    return run;
}

// A saved-system file with this text, in the test's own folder.
std::string systemFile(const std::string& name, const std::string& text) {
    const fs::path path = testFolder() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

const std::string example(test_support::exampleFile);
const std::string impossible = "3 3\n1 1 1 1\n1 2 3 2\n2 3 4 4\n";
const std::string twoFree = "2 4\n1 2 3 4 5\n2 4 6 9 11\n";
// x1 = 1E300 / 1E-300 lies beyond the double range, though each value is within it.
const std::string beyondRange = "2 2\n1E-300 0 1E300\n0 1 1\n";

// Every run starts the program with no display and no platform in its environment (runProgram).
using CommandLine = ::testing::Test;

struct SolveCase {
    const char* name;
    std::string fileText;
    std::string locale;
    int status;
    std::string out;
    std::string err;
};

TEST_F(CommandLine, solve_prints_the_result_list_or_the_verdict) {
    const std::vector<SolveCase> cases = {
        {"one_solution", example, "C", 0, "Solution\nx[1]=2\nx[2]=3\nx[3]=-1\n", ""},
        {"comma_locale", "2 2\n2 0 1\n0 4 1\n", "de_DE.UTF-8", 0, "Solution\nx[1]=0,5\nx[2]=0,25\n",
         ""},
        {"no_solution", impossible, "C", 0, "No solution\n", ""},
        {"infinitely_many", twoFree, "C", 0, "Infinity of solutions\n", ""},
        {"bad_value", "2 2\n1 x1 3\n1 -1 1\n", "C", 1, "", "Invalid numeric input.\n"},
        {"value_too_large", "2 2\n1E400 1 3\n1 -1 1\n", "C", 1, "", "Floating point overflow.\n"},
        {"answer_too_large", beyondRange, "C", 1, "", "Floating point overflow.\n"},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram({"--solve", systemFile(c.name, c.fileText)}, c.locale);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(CommandLine, a_missing_file_fails_with_its_message) {
    const std::string missing = (testFolder() / "no_such_system.txt").string();
    for (const char* command : {"--solve", "--steps"}) {
        SCOPED_TRACE(command);
        const ProgramRun run = runProgram({command, missing});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "File not found.\n");
    }
}

using Form = std::function<std::string(const WorkedElimination&, const StepsChoices&)>;

struct StepsCase {
    const char* name;
    std::string fileText;
    std::vector<std::vector<std::string>> values;
    std::vector<std::string> options;
    Form form;
    StepsChoices choices;
    int status;
    std::string err;
};

std::string withNewline(std::string text) {
    return text.empty() || text.back() == '\n' ? text : text + '\n';
}

const std::vector<std::vector<std::string>> exampleValues = test_support::exampleTexts();
const Form text = [](const auto& w, const auto& c) { return engine::steps::stepsText(w, c); };
const Form latex = [](const auto& w, const auto& c) {
    return engine::steps::stepsLatexDocument(w, c);
};
const Form html = [](const auto& w, const auto& c) { return engine::steps::stepsHtml(w, c); };
const StepsChoices decimals{ValueStyle::decimals, false};
const StepsChoices single{ValueStyle::fractions, true};
const std::vector<StepsCase> stepsCases = {
    {"text_by_default", example, exampleValues, {}, text, {}, 0, ""},
    {"text", example, exampleValues, {"--format", "text"}, text, {}, 0, ""},
    {"latex", example, exampleValues, {"--format", "latex"}, latex, {}, 0, ""},
    {"html", example, exampleValues, {"--format", "html"}, html, {}, 0, ""},
    {"decimals", example, exampleValues, {"--decimals"}, text, decimals, 0, ""},
    {"single_operations", example, exampleValues, {"--single-operations"}, text, single, 0, ""},
    {"latex_decimals",
     example,
     exampleValues,
     {"--decimals", "--format", "latex"},
     latex,
     decimals,
     0,
     ""},
    {"no_solution",
     impossible,
     {{"1", "1", "1", "1"}, {"1", "2", "3", "2"}, {"2", "3", "4", "4"}},
     {},
     text,
     {},
     0,
     ""},
    {"infinitely_many",
     twoFree,
     {{"1", "2", "3", "4", "5"}, {"2", "4", "6", "9", "11"}},
     {},
     text,
     {},
     0,
     ""},
    // The steps show the exact answer that Solve cannot store, then the failure follows.
    {"answer_too_large",
     beyondRange,
     {{"1E-300", "0", "1E300"}, {"0", "1", "1"}},
     {},
     text,
     {},
     1,
     "Floating point overflow.\n"},
};

TEST_F(CommandLine, steps_prints_the_chosen_form_of_the_file) {
    for (const StepsCase& c : stepsCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--steps"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(systemFile(c.name, c.fileText));
        const ProgramRun run = runProgram(arguments);
        const WorkedElimination worked =
            engine::steps::workElimination(engine::testing::builtModel(c.values));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, withNewline(c.form(worked, c.choices)));
        EXPECT_EQ(run.err, c.err);
    }
}

// A file the loader refuses prints no steps, only its message, as "Open saved system" would show.
TEST_F(CommandLine, steps_of_a_refused_file_print_only_its_message) {
    const ProgramRun run =
        runProgram({"--steps", systemFile("steps_bad_value", "2 2\n1 x1 3\n1 -1 1\n")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Invalid numeric input.\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    bool usageOnOut;
    std::string errStart;
};

TEST_F(CommandLine, help_and_wrong_arguments) {
    const std::string file = systemFile("usage_system", example);
    const std::vector<UsageCase> cases = {
        {"help", {"--help"}, 0, true, ""},
        {"unknown_option", {"--frobnicate", file}, 2, false, "gauss-jordan: unknown option"},
        {"no_file", {"--steps", "--decimals"}, 2, false, "gauss-jordan: --steps needs a FILE"},
        {"bad_format",
         {"--steps", "--format", "pdf", file},
         2,
         false,
         "gauss-jordan: --format takes text, latex or html"},
        {"two_files", {"--solve", file, file}, 2, false, "gauss-jordan: unexpected argument"},
        {"steps_option_for_solve",
         {"--solve", "--decimals", file},
         2,
         false,
         "gauss-jordan: unexpected argument --decimals"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.usageOnOut ? app::cli::usageText() : "");
        EXPECT_TRUE(run.err.starts_with(c.errStart)) << run.err;
        if (!c.usageOnOut) {
            EXPECT_NE(run.err.find(app::cli::usageText()), std::string::npos);
        }
    }
}

TEST(CommandLineChoice, only_an_option_first_leaves_the_window) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        bool commandLine;
    } cases[] = {
        {"no_arguments", {}, false},
        {"a_file", {"system.txt"}, false},
        {"a_qt_option", {"-platform", "offscreen"}, false},
        {"solve", {"--solve", "system.txt"}, true},
        {"steps", {"--steps", "system.txt"}, true},
        {"help", {"--help"}, true},
        {"short_help", {"-h"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::cli::wantsCommandLine(c.arguments), c.commandLine);
    }
}

} // namespace
