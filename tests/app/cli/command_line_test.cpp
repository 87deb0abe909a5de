// The command line run as a user runs it: the real program, started without a display, with
// the system in a file, its output in a file, on a full device or in a pipe that its reader
// closes. What --steps prints is compared with the forms written in this process from the same
// system, so the test says that the command line shows exactly what the forms make of the file,
// whatever their wording.

#include "app/cli/command_line.h"
#include "engine/number_text.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "support/engine_fakes.h"
#include "support/example_system.h"
#include "support/systems.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::steps::Path;
using engine::steps::StepsChoices;
using engine::steps::ValueStyle;
using engine::steps::WorkedElimination;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Wraps the text in single quotes for the shell that std::system starts, so spaces and other shell
// characters in paths and operations stay literal. A quote inside cannot appear within single
// quotes, so each one becomes '\'' (close, escaped quote, reopen). For example, it's becomes
// 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        // std::string_view(&c, 1) views just the one character c, so every other character is
        // appended unchanged.
        result.append(c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1));
    }
    return result.append("'");
}

// Reads the whole file byte for byte, binary, so line endings come back exactly as written. A file
// that cannot be opened reads as an empty string, which the checks then compare like any other
// output.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// CTest runs the tests of this program side by side: each has a folder of its own, and so does
// each process, for two test runs on one machine.
fs::path testFolder() {
    // The process id keeps two runs on one machine apart, and the test's name keeps this run's
    // tests apart. Every call within one test returns the same folder, so systemFile, runProgram
    // and runIntoClosedPipe all meet there. create_directories does nothing when the folder
    // already exists, and files left from an earlier call are overwritten, not removed.
    std::string name = "gj_cli_" + std::to_string(::getpid()) + "_";
    name.append(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const fs::path folder = fs::path(::testing::TempDir()) / name;
    fs::create_directories(folder);
    return folder;
}

// The program with these arguments, with no display and no platform named, in the locale given,
// run in the test's folder (so a file there can be named as it is). Its output goes to a file of
// that folder unless another place is named (then run.out stays empty).
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& locale = "C",
                      const std::string& outputPlace = "") {
    // The default output file is the same "out" for every run in a test, so a run reads back only
    // its own output.
    const fs::path folder = testFolder();
    const fs::path output = outputPlace.empty() ? folder / "out" : fs::path(outputPlace);
    // env -u removes DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM from the program's environment,
    // and LC_ALL sets its locale. The command has the form cd FOLDER && env ... LC_ALL=C PROGRAM
    // ARGS >OUT 2>ERR, with every path and argument quoted.
    std::string command = "cd " + quoted(folder.string()) +
                          " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=";
    command.append(locale).append(" ").append(quoted(GJ_PROGRAM));
    for (const std::string& argument : arguments) {
        command.append(" ").append(quoted(argument));
    }
    // The shell's redirection decides where standard output goes. With /dev/full every write
    // fails, which the full-device test relies on.
    command.append(" >").append(quoted(output.string()));
    command.append(" 2>").append(quoted((folder / "err").string()));
    // std::system returns a wait status, so the exit code is taken out with WEXITSTATUS. A run
    // that did not exit normally gets -1, a value no real exit code takes.
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // When the output went elsewhere, such as /dev/full, there is nothing of it to read back.
    run.out = outputPlace.empty() ? contentsOf(output) : "";
    run.err = contentsOf(folder / "err");
    return run;
}

// What standard error shows of a failure: of reading the file when one is named, of the Solve
// otherwise.
std::string failureLine(const std::string& file, const std::string& message) {
    // For example, failureLine("a.txt", "File not found.") gives "gauss-jordan: a.txt: File not
    // found.\n", and with an empty file name it gives "gauss-jordan: File not found.\n".
    return "gauss-jordan: " + (file.empty() ? "" : file + ": ") + message + "\n";
}

// A saved-system file with this text, in the test's own folder.
std::string systemFile(const std::string& name, const std::string& text) {
    // The temporary ofstream is closed at the end of this statement, so the file is complete
    // before the program is started on it. Empty text gives an empty file, which the empty-file
    // cases need.
    const fs::path path = testFolder() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

const std::string example(test_support::exampleFile);
// Each coefficient of the third row is the sum of those of the first two (1+1=2, 1+2=3, 1+3=4),
// but its right side is 4, not 1+2=3, so no values satisfy all three equations.
const std::string impossible = "3 3\n1 1 1 1\n1 2 3 2\n2 3 4 4\n";
// The second row doubles the first in x1 to x3 (2 4 6) but has 9 where doubling gives 8. The rank
// is therefore 2 with 4 unknowns, leaving two free variables in a consistent system.
const std::string twoFree = "2 4\n1 2 3 4 5\n2 4 6 9 11\n";
// x1 = 1E300 / 1E-300 lies beyond the double range, though each value is within it.
const std::string beyondRange = "2 2\n1E-300 0 1E300\n0 1 1\n";

// Every run starts the program with no display and no platform in its environment (runProgram).
using CommandLine = ::testing::Test;

// One --solve case: the file's text, the locale of the run, the expected exit status and the exact
// standard output.
struct SolveCase {
    const char* name;
    std::string fileText;
    std::string locale;
    int status;
    std::string out;
    std::string failure;   // the box's words, empty for none
    bool failureOfTheFile; // reading the file failed, so the message names it
};

// The comma case's file holds only integers, so reading it does not depend on the locale; only the
// printed 0,5 and 0,25 (from 2x1 = 1 and 4x2 = 1) show the locale's decimal comma. "x1" is no
// number and 1E400 is beyond double, so both fail while the file is read. beyondRange is read fine
// and fails only when solved, so that message names no file.
TEST_F(CommandLine, solve_prints_the_result_list_or_the_verdict) {
    const std::vector<SolveCase> cases = {
        {"one_solution", example, "C", 0, "Solution\nx[1]=2\nx[2]=3\nx[3]=-1\n", "", false},
        {"comma_locale", "2 2\n2 0 1\n0 4 1\n", "de_DE.UTF-8", 0, "Solution\nx[1]=0,5\nx[2]=0,25\n",
         "", false},
        {"no_solution", impossible, "C", 0, "No solution\n", "", false},
        {"infinitely_many", twoFree, "C", 0, "Infinity of solutions\n", "", false},
        // No equations: the one solution of no variables, or every value of the variables.
        {"empty_file", "", "C", 0, "Solution\n", "", false},
        {"no_equations", "0 5\n", "C", 0, "Infinity of solutions\n", "", false},
        {"bad_value", "2 2\n1 x1 3\n1 -1 1\n", "C", 1, "", "Invalid numeric input.", true},
        {"value_too_large", "2 2\n1E400 1 3\n1 -1 1\n", "C", 1, "", "Floating point overflow.",
         true},
        {"answer_too_large", beyondRange, "C", 1, "", "Floating point overflow.", false},
    };
    // Each case writes its own file named after the case, and SCOPED_TRACE puts that name on any
    // failing expectation.
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = systemFile(c.name, c.fileText);
        const ProgramRun run = runProgram({"--solve", file}, c.locale);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        // No failure means the expected standard error is empty.
        const std::string err =
            c.failure.empty() ? "" : failureLine(c.failureOfTheFile ? file : "", c.failure);
        EXPECT_EQ(run.err, err);
    }
}

TEST_F(CommandLine, a_missing_file_fails_with_its_message) {
    // The path lies in the test's folder but is never written, so both commands must report it as
    // not found.
    const std::string missing = (testFolder() / "no_such_system.txt").string();
    for (const char* command : {"--solve", "--steps"}) {
        SCOPED_TRACE(command);
        const ProgramRun run = runProgram({command, missing});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, failureLine(missing, "File not found."));
    }
}

using Form = std::function<std::string(const WorkedElimination&, const StepsChoices&)>;

// One --steps case. values is the same system as fileText, written as entry texts, from which the
// expected output is made in this process. path and choices are what the options must produce;
// their defaults are the plain request.
struct StepsCase {
    const char* name;
    std::string fileText;
    std::vector<std::vector<std::string>> values;
    std::vector<std::string> options;
    Form form;
    StepsChoices choices;
    int status;
    std::string err;
    Path path{};
};

// For example, "abc" becomes "abc\n", while "abc\n" and "" stay as they are. The program's output
// is compared to a form's text after this step.
std::string withNewline(std::string text) {
    return text.empty() || text.back() == '\n' ? text : text + '\n';
}

// The entry texts of the example system, the same system as the example file.
const std::vector<std::vector<std::string>> exampleValues = test_support::exampleTexts();
// The three lambdas give stepsText, stepsLatexDocument and stepsHtml the single Form signature, so
// a case can name its form as a value.
const Form text = [](const auto& w, const auto& c) { return engine::steps::stepsText(w, c); };
const Form latex = [](const auto& w, const auto& c) {
    return engine::steps::stepsLatexDocument(w, c);
};
const Form html = [](const auto& w, const auto& c) { return engine::steps::stepsHtml(w, c); };
// The second member is what --single-operations sets, as single and the all_together request case
// show.
const StepsChoices decimals{ValueStyle::decimals, false};
const StepsChoices single{ValueStyle::fractions, true};
// The fifth member is the one --inverse sets; the fourth is what --explain sets, as the explain
// choices below show.
const StepsChoices inverse{ValueStyle::fractions, false, engine::steps::Notation::targetFirst,
                           false, true};
// Each case gives the options put between --steps and the file, and the form, choices and path
// that the expected output is made with.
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
    {"inverse", example, exampleValues, {"--inverse"}, text, inverse, 0, ""},
    {"inverse_latex",
     example,
     exampleValues,
     {"--inverse", "--format", "latex"},
     latex,
     inverse,
     0,
     ""},
    // A has no inverse unless it is square; the steps say so and succeed.
    {"inverse_of_a_wide_matrix",
     twoFree,
     {{"1", "2", "3", "4", "5"}, {"2", "4", "6", "9", "11"}},
     {"--inverse"},
     text,
     inverse,
     0,
     ""},
    // The course's way: each method, each pivot rule, each notation and the reasons reach the
    // steps, in every form.
    {"gaussian",
     example,
     exampleValues,
     {"--method", "gaussian"},
     text,
     {},
     0,
     "",
     {engine::steps::Method::gaussian, engine::steps::PivotRule::firstNonZero}},
    {"forward_backward_largest_latex",
     example,
     exampleValues,
     {"--method", "forward-backward", "--pivot", "largest", "--format", "latex"},
     latex,
     {},
     0,
     "",
     {engine::steps::Method::forwardBackward, engine::steps::PivotRule::largest}},
    // A 1 waits in R2: the 1 rule swaps it up, where the first non-zero entry is R1's 2.
    {"pivot_one_html",
     "3 3\n2 1 1 3\n1 1 1 2\n1 2 3 4\n",
     {{"2", "1", "1", "3"}, {"1", "1", "1", "2"}, {"1", "2", "3", "4"}},
     {"--pivot", "one", "--format", "html"},
     html,
     {},
     0,
     "",
     {engine::steps::Method::gaussJordan, engine::steps::PivotRule::one}},
    {"target_last_explained",
     example,
     exampleValues,
     {"--notation", "target-last", "--explain"},
     text,
     {ValueStyle::fractions, false, engine::steps::Notation::targetLast, true},
     0,
     ""},
    {"equals",
     example,
     exampleValues,
     {"--notation", "equals"},
     text,
     {ValueStyle::fractions, false, engine::steps::Notation::equals, false},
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
    // The steps show, and name, the exact answer that Solve cannot store: they are the answer.
    {"answer_too_large",
     beyondRange,
     {{"1E-300", "0", "1E300"}, {"0", "1", "1"}},
     {},
     text,
     {},
     0,
     ""},
    {"answer_too_large_html",
     beyondRange,
     {{"1E-300", "0", "1E300"}, {"0", "1", "1"}},
     {"--format", "html"},
     html,
     {},
     0,
     ""},
};

// Each case runs the program on its file and checks that its output is exactly what the chosen
// form makes of the same system in this process.
TEST_F(CommandLine, steps_prints_the_chosen_form_of_the_file) {
    for (const StepsCase& c : stepsCases) {
        SCOPED_TRACE(c.name);
        // The arguments are --steps, then the case's options, then the file, which comes last.
        std::vector<std::string> arguments = {"--steps"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(systemFile(c.name, c.fileText));
        const ProgramRun run = runProgram(arguments);
        // The expected elimination is built from the entry texts with the case's path, and not
        // from the file, so the output's agreement also ties the file reader to builtModel.
        const WorkedElimination worked =
            engine::steps::workElimination(engine::testing::builtModel(c.values), c.path);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, withNewline(c.form(worked, c.choices)));
        // If a form ignored a choice, the program and the expectation would agree even when the
        // program dropped the option. Requiring output different from the plain steps shows the
        // option took effect.
        if (c.path != Path{} || c.choices != StepsChoices{}) {
            const WorkedElimination plain =
                engine::steps::workElimination(engine::testing::builtModel(c.values));
            EXPECT_NE(run.out, withNewline(c.form(plain, {}))) << "the choice changes the steps";
        }
        // Every case here expects status 0 and an empty standard error.
        EXPECT_EQ(run.err, c.err);
    }
}

// A file the loader refuses prints no steps, only its message, as "Open saved system" would show.
TEST_F(CommandLine, steps_of_a_refused_file_print_only_its_message) {
    // This is the same refused text as the solve test's bad_value case, so both commands report it
    // the same way.
    const std::string file = systemFile("steps_bad_value", "2 2\n1 x1 3\n1 -1 1\n");
    const ProgramRun run = runProgram({"--steps", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, failureLine(file, "Invalid numeric input."));
}

// The model Solve builds of a file with no equations, in so many variables.
engine::EquationModel builtWithoutEquations(std::uint8_t variables) {
    // A FakeSheet stands in for the values, and buildModel is given 0 equations and the number of
    // variables. An empty file is compared with 0 variables, and "0 5\n" with 5.
    const engine::testing::FakeSheet sheet;
    engine::EquationModel model;
    engine::buildModel(model, 0, variables, sheet);
    return model;
}

// documentStart and documentEnd are the openings and closings that show the output is a whole
// document of its form.
struct NoEquationsCase {
    const char* name;
    std::string fileText;
    std::uint8_t variables;
    std::vector<std::string> options;
    Form form;
    std::string documentStart;
    std::string documentEnd;
};

// What Solve makes of a file without equations (the one empty solution, or every value of the
// variables), as a whole document of the form, not a bare result line.
TEST_F(CommandLine, steps_of_no_equations_are_a_whole_document_of_the_form) {
    // Only the first part of the LaTeX preamble is checked, and it is enough to show a whole
    // document.
    const std::string latexStart = "\\documentclass";
    const std::vector<NoEquationsCase> cases = {
        {"empty_text", "", 0, {}, text, "Steps of the elimination\n", "\n"},
        {"empty_latex", "", 0, {"--format", "latex"}, latex, latexStart, "\\end{document}\n"},
        {"empty_html", "", 0, {"--format", "html"}, html, "<!DOCTYPE html>", "</html>\n"},
        {"five_variables_text", "0 5\n", 5, {}, text, "Steps of the elimination\n", "\n"},
        {"five_variables_latex",
         "0 5\n",
         5,
         {"--format", "latex"},
         latex,
         latexStart,
         "\\end{document}\n"},
        {"five_variables_html",
         "0 5\n",
         5,
         {"--format", "html"},
         html,
         "<!DOCTYPE html>",
         "</html>\n"},
    };
    // The same order as in the steps test: --steps, the options, then the file.
    for (const NoEquationsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--steps"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(systemFile(c.name, c.fileText));
        const ProgramRun run = runProgram(arguments);
        const WorkedElimination worked =
            engine::steps::workElimination(builtWithoutEquations(c.variables));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, withNewline(c.form(worked, {})));
        // Equality alone would pass if the form made nothing of an empty model, so the start and
        // end of a full document are also required.
        EXPECT_TRUE(run.out.starts_with(c.documentStart)) << run.out;
        EXPECT_TRUE(run.out.ends_with(c.documentEnd)) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// GJ_VERSION must be a string literal, since it is joined to its neighbors at compile time.
TEST_F(CommandLine, version_is_the_name_and_the_version_the_build_declares) {
    const ProgramRun run = runProgram({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "gauss-jordan " GJ_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

// errStart is only a prefix, since the usage text follows the error line.
struct DoubleDashCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string errStart;
};

// The program runs in the test's folder, so "--x.txt" names the file there.
TEST_F(CommandLine, a_double_dash_ends_the_options) {
    // A file whose name begins with "--" can be named only after "--"; without it, the name is
    // read as an option.
    systemFile("--x.txt", example);
    // The html case expects the html steps of the example with every choice at its default.
    const WorkedElimination worked =
        engine::steps::workElimination(engine::testing::builtModel(exampleValues));
    // After "--" everything is a file argument, so --decimals is an extra argument there, not an
    // option.
    const std::vector<DoubleDashCase> cases = {
        {"solve", {"--solve", "--", "--x.txt"}, 0, "Solution\nx[1]=2\nx[2]=3\nx[3]=-1\n", ""},
        {"steps_after_options",
         {"--steps", "--format", "html", "--", "--x.txt"},
         0,
         withNewline(engine::steps::stepsHtml(worked)),
         ""},
        {"option_after_the_end",
         {"--steps", "--", "--x.txt", "--decimals"},
         2,
         "",
         "gauss-jordan: unexpected argument --decimals"},
        {"without_the_end",
         {"--solve", "--x.txt"},
         2,
         "",
         "gauss-jordan: unexpected argument --x.txt"},
    };
    for (const DoubleDashCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        // An empty errStart matches any error text, so the successful cases rest on their status
        // and output.
        EXPECT_TRUE(run.err.starts_with(c.errStart)) << run.err;
    }
}

// 20 equations in 20 variables of small integers: with every single operation, its steps run
// to several hundred kilobytes, more than a pipe or one buffer holds.
std::string largeSystem() {
    // Each entry is (7i² + 13j + ij) mod 19 − 9, so it lies in −9..9. For example, i=0, j=0 gives
    // −9, and i=1, j=0 gives 7 − 9 = −2. Column j = 20 is the right side, so each row holds 21
    // numbers.
    std::string text = "20 20\n";
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j <= 20; ++j) {
            text += std::to_string((i * i * 7 + j * 13 + i * j) % 19 - 9);
            text += j < 20 ? ' ' : '\n';
        }
    }
    return text;
}

// Nothing that could not be written is a success: small output fails when it is flushed at the
// end, large output at its first full buffer.
TEST_F(CommandLine, output_to_a_full_device_fails_with_the_reason) {
    // The small file is the example system, and the large one's single-operation steps fill a
    // buffer before the end.
    const std::string small = systemFile("full_small", example);
    const std::string large = systemFile("full_large", largeSystem());
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"solve", {"--solve", small}},
        {"steps", {"--steps", small}},
        {"large_steps", {"--steps", "--single-operations", large}},
        {"help", {"--help"}},
        {"version", {"--version"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // /dev/full accepts the open but fails each write with ENOSPC. The C locale keeps the
        // system's error text in English.
        const ProgramRun run = runProgram(c.arguments, "C", "/dev/full");
        EXPECT_EQ(run.status, 1);
        // Standard output has no file name, so "standard output" takes the file's place in the
        // message.
        EXPECT_EQ(run.err, failureLine("standard output", "No space left on device."));
    }
}

// The outcome of one run into a pipe: how the program ended, the first line the reader took, and
// all of standard error.
struct PipeRun {
    int signal = 0;  // the signal that ended the program, 0 when it exited
    int status = -1; // its exit status when it exited
    std::string firstLine;
    std::string err;
};

// The program writing the steps of the large system into a pipe whose reader takes the first
// line and closes it, as "| head -1" does; SIGPIPE ignored or left as it is by default.
PipeRun runIntoClosedPipe(const std::string& file, bool ignoreSigpipe) {
    // The environment is built by hand because the program is started without a shell. That way
    // the wait status is the program's own, and its SIGPIPE disposition is set just before exec.
    // LC_ALL is removed and set to C, and the display variables are dropped, as runProgram does
    // with env.
    std::vector<std::string> environment = {"LC_ALL=C"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
            !entry.starts_with("QT_QPA_PLATFORM=") && !entry.starts_with("LC_ALL=")) {
            environment.emplace_back(entry);
        }
    }
    // execve takes a null-terminated array of char*. The pointers point into environment, which
    // stays alive until the exec.
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    // argv must hold non-const char*, so each argument is copied into a mutable string. execve
    // does not search PATH, so argv[0] must be the program's path.
    std::string program = GJ_PROGRAM;
    std::string steps = "--steps";
    std::string single = "--single-operations";
    std::string path = file;
    char* const argv[] = {program.data(), steps.data(), single.data(), path.data(), nullptr};
    // Each variant writes its own error file.
    const std::string errPath = (testFolder() / (ignoreSigpipe ? "err_ignored" : "err")).string();

    int ends[2];
    // If no pipe can be made, the empty PipeRun fails the test's first-line check.
    if (::pipe(ends) != 0) {
        return {};
    }
    // The child points standard output at the write end and standard error at the error file. It
    // closes the copies it no longer needs, sets SIGPIPE, and execs. If exec fails, _exit(127)
    // ends the child without running this process's exit handlers or flushing its buffers.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        // The error file is opened fresh in the child, so a run never sees text left from an
        // earlier one.
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, STDERR_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        ::close(err);
        // An ignored signal stays ignored across exec, as a parent that ignores it leaves it.
        std::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    // The parent closed its write end first; otherwise the read below would never see end of file
    // if the child died early.
    PipeRun run;
    // Reading one byte at a time takes nothing past the first newline. The read end is closed
    // right after, so the program's remaining writes find no reader. The output must be larger
    // than the pipe's buffer, or the program could finish before the close.
    for (char c = 0; ::read(ends[0], &c, 1) == 1 && c != '\n';) {
        run.firstLine += c;
    }
    ::close(ends[0]);
    // WIFSIGNALED and WIFEXITED exclude each other. A program killed by SIGPIPE gives signal
    // SIGPIPE and status -1, and one that exited gives signal 0 and its status.
    int raw = 0;
    ::waitpid(child, &raw, 0);
    run.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Standard error went to its own file, so it is read only after the program has ended.
    run.err = contentsOf(errPath);
    return run;
}

// A reader that has gone has all it wanted: the program ends without a word, by SIGPIPE as other
// tools do, or, where SIGPIPE is ignored, with status 1, since not all was written.
TEST_F(CommandLine, a_closed_pipe_ends_the_program_quietly) {
    // Only the large system keeps the program writing after the reader has gone.
    const std::string file = systemFile("pipe_large", largeSystem());
    // By default the program dies of SIGPIPE and never exits, so its status stays -1. Where
    // SIGPIPE is ignored, a failed write must still end the run with status 1.
    const struct {
        const char* name;
        bool ignoreSigpipe;
        int signal;
        int status;
    } cases[] = {
        {"sigpipe_by_default", false, SIGPIPE, -1},
        {"sigpipe_ignored", true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PipeRun run = runIntoClosedPipe(file, c.ignoreSigpipe);
        // The first line of the text form is its heading.
        EXPECT_EQ(run.firstLine, "Steps of the elimination");
        EXPECT_EQ(run.signal, c.signal);
        EXPECT_EQ(run.status, c.status);
        // In both cases nothing at all goes to standard error.
        EXPECT_EQ(run.err, "");
    }
}

// usageOnOut marks --help, whose usage text is the whole of standard output. For wrong arguments
// the usage must appear within standard error instead.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    bool usageOnOut;
    std::string errStart;
};

TEST_F(CommandLine, help_and_wrong_arguments) {
    // The file exists, so every error here comes from the arguments, not from reading.
    const std::string file = systemFile("usage_system", example);
    // Values must match exactly: "gauss" is refused though it begins "gauss-jordan", and "First"
    // is refused though "first" is accepted. The prefixes that end in "\n" require the error line
    // to end right there.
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
        {"version_with_more",
         {"--version", file},
         2,
         false,
         "gauss-jordan: --version takes nothing after it"},
        {"file_after_the_end_of_options",
         {"--solve", "--", file, file},
         2,
         false,
         "gauss-jordan: unexpected argument"},
        {"nothing_after_the_end_of_options",
         {"--steps", "--"},
         2,
         false,
         "gauss-jordan: --steps needs a FILE"},
        {"bad_method",
         {"--steps", "--method", "gauss", file},
         2,
         false,
         "gauss-jordan: --method takes gauss-jordan, gaussian or forward-backward\n"},
        {"bad_pivot",
         {"--steps", "--pivot", "First", file},
         2,
         false,
         "gauss-jordan: --pivot takes first, largest or one\n"},
        {"bad_notation",
         {"--steps", "--notation", "arrow", file},
         2,
         false,
         "gauss-jordan: --notation takes target-first, target-last or equals\n"},
        // The file is no value of the option, and is not taken for one.
        {"pivot_without_its_value",
         {"--steps", "--pivot", file},
         2,
         false,
         "gauss-jordan: --pivot takes first, largest or one\n"},
        {"method_last", {"--steps", file, "--method"}, 2, false, "gauss-jordan: --method takes"},
        {"notation_after_the_end_of_options",
         {"--steps", "--", file, "--notation", "equals"},
         2,
         false,
         "gauss-jordan: unexpected argument --notation"},
        {"explain_for_solve",
         {"--solve", "--explain", file},
         2,
         false,
         "gauss-jordan: unexpected argument --explain"},
        {"method_for_solve",
         {"--solve", "--method", "gaussian", file},
         2,
         false,
         "gauss-jordan: unexpected argument --method"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // For --help, standard output must be exactly the usage text. After a wrong argument
        // nothing may go to standard output.
        EXPECT_EQ(run.out, c.usageOnOut ? app::cli::usageText() : "");
        EXPECT_TRUE(run.err.starts_with(c.errStart)) << run.err;
        if (!c.usageOnOut) {
            // After a wrong argument the usage text must appear somewhere in standard error, after
            // its error line.
            EXPECT_NE(run.err.find(app::cli::usageText()), std::string::npos);
        }
    }
}

// The form, path and choices that parseArguments must give for the options.
struct RequestCase {
    const char* name;
    std::vector<std::string> options; // between --steps and the file
    engine::steps::StepsForm form;
    Path path;
    StepsChoices choices;
};

// Each option of --steps sets its own part of the request and leaves the rest as it was; a later
// one of the same option wins.
TEST(CommandLineRequest, each_steps_option_sets_its_part) {
    using engine::steps::Method;
    using engine::steps::Notation;
    using engine::steps::PivotRule;
    using engine::steps::StepsForm;
    // "--pivot first" and "--method gauss-jordan" both give Path{}, so the defaults are
    // Gauss-Jordan with the first non-zero entry. Here only the method changes.
    const Path gaussian{Method::gaussian, PivotRule::firstNonZero};
    // Only the fourth member, the one --explain sets, differs from the defaults.
    const StepsChoices explain{ValueStyle::fractions, false, Notation::targetFirst, true};
    const std::vector<RequestCase> cases = {
        {"defaults", {}, StepsForm::text, {}, {}},
        {"method_gauss_jordan", {"--method", "gauss-jordan"}, StepsForm::text, {}, {}},
        {"method_gaussian", {"--method", "gaussian"}, StepsForm::text, gaussian, {}},
        {"method_forward_backward",
         {"--method", "forward-backward"},
         StepsForm::text,
         {Method::forwardBackward, PivotRule::firstNonZero},
         {}},
        {"pivot_first", {"--pivot", "first"}, StepsForm::text, {}, {}},
        {"pivot_largest",
         {"--pivot", "largest"},
         StepsForm::text,
         {Method::gaussJordan, PivotRule::largest},
         {}},
        {"pivot_one",
         {"--pivot", "one"},
         StepsForm::text,
         {Method::gaussJordan, PivotRule::one},
         {}},
        {"notation_target_first", {"--notation", "target-first"}, StepsForm::text, {}, {}},
        {"notation_target_last",
         {"--notation", "target-last"},
         StepsForm::text,
         {},
         {ValueStyle::fractions, false, Notation::targetLast, false}},
        {"notation_equals",
         {"--notation", "equals"},
         StepsForm::text,
         {},
         {ValueStyle::fractions, false, Notation::equals, false}},
        {"explain", {"--explain"}, StepsForm::text, {}, explain},
        {"inverse",
         {"--inverse"},
         StepsForm::text,
         {},
         {ValueStyle::fractions, false, Notation::targetFirst, false, true}},
        {"the_last_method_wins",
         {"--method", "forward-backward", "--method", "gaussian"},
         StepsForm::text,
         gaussian,
         {}},
        {"all_together",
         {"--explain", "--format", "latex", "--pivot", "one", "--decimals", "--notation", "equals",
          "--single-operations", "--method", "forward-backward"},
         StepsForm::latex,
         {Method::forwardBackward, PivotRule::one},
         {ValueStyle::decimals, true, Notation::equals, true}},
    };
    // Only the parser runs here, so "system.txt" need not exist. The argument list begins with
    // --steps and holds no program name.
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--steps"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.emplace_back("system.txt");
        const app::cli::ParsedArguments parsed = app::cli::parseArguments(arguments);
        // An empty problem means the parser accepted the arguments.
        EXPECT_EQ(parsed.problem, "");
        EXPECT_EQ(parsed.request.command, app::cli::Command::steps);
        EXPECT_EQ(parsed.request.file, "system.txt");
        EXPECT_EQ(parsed.request.form, c.form);
        EXPECT_TRUE(parsed.request.path == c.path);
        EXPECT_TRUE(parsed.request.choices == c.choices);
    }
}

TEST(CommandLineRequest, help_names_every_option_of_the_steps_and_its_values) {
    // Each option must appear in exactly this bracketed form, values and all.
    const std::string usage = app::cli::usageText();
    for (const char* option :
         {"[--format text|latex|html]", "[--decimals]", "[--single-operations]", "[--explain]",
          "[--inverse]", "[--method gauss-jordan|gaussian|forward-backward]",
          "[--pivot first|largest|one]", "[--notation target-first|target-last|equals]"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(usage.find(option), std::string::npos) << usage;
    }
}

// "-platform" is a Qt option and stays with the window, as do no arguments and a bare file. Only
// the program's own options, --help or -h among them, choose the command line.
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
        {"version", {"--version"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::cli::wantsCommandLine(c.arguments), c.commandLine);
    }
}

// 2x1 + 4x2 = 6, x1 + 3x2 = 4: x = (1, 1) in three operations by hand.
const std::string twoByTwo = "2 2\n2 4 6\n1 3 4\n";
// The worked steps are: halving R1 turns [2 4 | 6] into [1 2 | 3]. R2 − R1 is then [1 3 | 4] − [1
// 2 | 3] = [0 1 | 1]. R1 − 2R2 is [1 2 | 3] − 2[0 1 | 1] = [1 0 | 1], so x1 = 1 and x2 = 1.
const std::string startMatrix = "  [ 2  4 | 6 ]\n  [ 1  3 | 4 ]\n";
const std::string halvedMatrix = "  [ 1  2 | 3 ]\n  [ 1  3 | 4 ]\n";
const std::string echelonMatrix = "  [ 1  2 | 3 ]\n  [ 0  1 | 1 ]\n";

// One --apply case. operations is the single argument right after --apply, and options come before
// the file. A failure's expected output is empty.
struct ApplyCase {
    const char* name;
    std::string fileText;
    std::vector<std::string> options; // after --apply and its operations
    std::string operations;
    int status;
    std::string out;
    std::string err; // the whole of standard error; with the file's name after "FILE: "
};

// Operations are separated by ";" or a newline. Typed "->", "-" and "R1/2" come back as →, − and
// (1/2)·R1, in the chosen notation. After the last matrix comes a status line, or a blank line
// when the matrix is neither echelon form. A hint shows the method's next operation and its
// reason. An error names the operation by its 1-based number and text, fails with status 1 and
// prints no matrices, even after valid operations.
const std::vector<ApplyCase> applyCases = {
    {"target_first_to_an_echelon_form",
     twoByTwo,
     {},
     "R1 -> R1/2; R2 -> R2 - R1",
     0,
     startMatrix + "\n  R1 \u2192 (1/2)\u00b7R1\n" + halvedMatrix + "\n  R2 \u2192 R2 \u2212 R1\n" +
         echelonMatrix + "\nRow echelon form.\n",
     ""},
    {"target_last_to_the_reduced_form",
     twoByTwo,
     {"--notation", "target-last"},
     "R1 -> R1/2\nR2 -> R2 - R1; R1 -> R1 - 2R2",
     0,
     startMatrix + "\n  (1/2)\u00b7R1 \u2192 R1\n" + halvedMatrix +
         "\n  \u2212R1 + R2 \u2192 R2\n" + echelonMatrix +
         "\n  \u22122\u00b7R2 + R1 \u2192 R1\n  [ 1  0 | 1 ]\n  [ 0  1 | 1 ]\n" +
         "\nReduced row echelon form: x1 = 1, x2 = 1.\n",
     ""},
    {"equals_in_decimals_and_no_status_yet",
     "2 2\n2 1 1\n1 1 1\n",
     {"--decimals", "--notation", "equals"},
     "R1 = R1/2",
     0,
     "  [ 2    1 |   1 ]\n  [ 1    1 |   1 ]\n\n  R1 = (1/2)\u00b7R1\n"
     "  [ 1  0.5 | 0.5 ]\n  [ 1    1 |   1 ]\n\n",
     ""},
    {"hint_of_gauss_jordan",
     twoByTwo,
     {"--hint"},
     "",
     0,
     startMatrix + "\nR1 \u2192 (1/2)\u00b7R1\nMake the pivot 1: multiply R1 by 1/2.\n",
     ""},
    {"hint_after_operations_in_the_notation",
     twoByTwo,
     {"--hint", "--notation", "target-last"},
     "R1 -> R1/2; R2 -> R2 - R1",
     0,
     startMatrix + "\n  (1/2)\u00b7R1 \u2192 R1\n" + halvedMatrix +
         "\n  \u2212R1 + R2 \u2192 R2\n" + echelonMatrix +
         "\nRow echelon form.\n\u22122\u00b7R2 + R1 \u2192 R1\n" +
         "Clear x2 from R1: subtract 2 times R2.\n",
     ""},
    {"hint_of_the_method_and_pivot_chosen",
     "2 2\n1 1 2\n3 1 4\n",
     {"--method", "gaussian", "--pivot", "largest", "--hint"},
     "",
     0,
     "  [ 1  1 | 2 ]\n  [ 3  1 | 4 ]\n\nR1 \u2194 R2\nSwap R1 and R2: R1 has 1 in column x1, "
     "and R2 has the largest entry in absolute value, 3.\n",
     ""},
    {"no_hint_at_the_reduced_form",
     "2 2\n1 0 5\n0 1 7\n",
     {"--hint"},
     "",
     0,
     "  [ 1  0 | 5 ]\n  [ 0  1 | 7 ]\n\nReduced row echelon form: x1 = 5, x2 = 7.\n",
     ""},
    {"no_solution",
     "2 2\n1 1 2\n1 1 3\n",
     {},
     "R2 -> R2 - R1",
     0,
     "  [ 1  1 | 2 ]\n  [ 1  1 | 3 ]\n\n  R2 \u2192 R2 \u2212 R1\n  [ 1  1 | 2 ]\n"
     "  [ 0  0 | 1 ]\n\nReduced row echelon form: no solution, row R2 reads 0 = 1, which no "
     "values of the variables satisfy.\n",
     ""},
    {"unreadable_operation",
     twoByTwo,
     {},
     "R1 -> R1/2; banana",
     1,
     "",
     "gauss-jordan: Operation 2 (banana): Cannot read 'banana' in operation 2.\n"},
    {"row_the_system_lacks",
     twoByTwo,
     {"--hint"},
     "R1 -> R1 + R2; R3 <-> R1",
     1,
     "",
     "gauss-jordan: Operation 2 (R3 <-> R1): R3: the system has 2 equations.\n"},
    {"scaling_by_zero",
     twoByTwo,
     {},
     "R1 -> 0R1",
     1,
     "",
     "gauss-jordan: Operation 1 (R1 -> 0R1): A row cannot be scaled by 0.\n"},
    {"refused_file",
     "2 2\n1 x1 3\n1 -1 1\n",
     {},
     "R1 <-> R2",
     1,
     "",
     "gauss-jordan: FILE: Invalid numeric input.\n"},
};

TEST_F(CommandLine, apply_prints_each_operation_with_the_matrix_after_it) {
    for (const ApplyCase& c : applyCases) {
        SCOPED_TRACE(c.name);
        const std::string file = systemFile(c.name, c.fileText);
        // The arguments are --apply, its operations, the case's options, then the file.
        std::vector<std::string> arguments = {"--apply", c.operations};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(file);
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        std::string err = c.err;
        // Only the first "FILE" is replaced with the real path, since the temporary file's path is
        // known only at run time.
        if (const std::size_t at = err.find("FILE"); at != std::string::npos) {
            err.replace(at, 4, file);
        }
        EXPECT_EQ(run.err, err);
    }
}

// LaTeX and HTML are the steps' own documents of the record: the operation in the notation, the
// matrices and the status line in the form's markup.
TEST_F(CommandLine, apply_writes_latex_and_html_as_the_steps_do) {
    // Only pieces are looked for, not the whole document: the opening and closing of each form,
    // the two operations in its markup, and the status line.
    const struct {
        const char* name;
        const char* format;
        std::vector<std::string> pieces;
    } cases[] = {
        {"latex",
         "latex",
         {"\\documentclass", "R_{1}\\to \\frac{1}{2}R_{1}", "R_{2}\\to R_{2}-R_{1}",
          "Row echelon form.", "\\end{document}"}},
        {"html",
         "html",
         {"<!DOCTYPE html>", "R<sub>2</sub> \u2192 R<sub>2</sub> \u2212 R<sub>1</sub>",
          "Row echelon form.", "</html>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = systemFile(c.name, twoByTwo);
        // The two operations take the two-by-two system to row echelon form, as in the text case.
        const ProgramRun run =
            runProgram({"--apply", "R1 -> R1/2; R2 -> R2 - R1", "--format", c.format, file});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        for (const std::string& piece : c.pieces) {
            // A missing piece is reported together with the whole output.
            EXPECT_NE(run.out.find(piece), std::string::npos) << piece << " in\n" << run.out;
        }
    }
}

TEST(CommandLineRequest, apply_takes_its_operations_and_the_options_of_its_output) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string problem;
    } cases[] = {
        {"operations_then_file", {"--apply", "-3R1 + R2 -> R2", "system.txt"}, ""},
        {"every_option",
         {"--apply", "R1 <-> R2", "--hint", "--format", "html", "--decimals", "--notation",
          "equals", "--method", "gaussian", "--pivot", "one", "system.txt"},
         ""},
        {"no_operations", {"--apply"}, "--apply needs OPERATIONS and a FILE"},
        {"no_file", {"--apply", "R1 <-> R2"}, "--apply needs a FILE"},
        {"a_steps_only_option",
         {"--apply", "R1 <-> R2", "--explain", "system.txt"},
         "unexpected argument --explain"},
        {"hint_without_apply", {"--steps", "--hint", "system.txt"}, "unexpected argument --hint"},
    };
    // problem holds the message without "gauss-jordan: ", which the program's error line puts
    // before it, as the usage cases show.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const app::cli::ParsedArguments parsed = app::cli::parseArguments(c.arguments);
        EXPECT_EQ(parsed.problem, c.problem);
    }
    // cases[1] is every_option, so each option must have landed in its own member of the request.
    const app::cli::Request request = app::cli::parseArguments(cases[1].arguments).request;
    EXPECT_EQ(request.command, app::cli::Command::apply);
    EXPECT_EQ(request.operations, "R1 <-> R2");
    EXPECT_TRUE(request.hint);
    EXPECT_EQ(request.form, engine::steps::StepsForm::html);
    EXPECT_EQ(request.choices.values, ValueStyle::decimals);
    EXPECT_EQ(request.choices.notation, engine::steps::Notation::equals);
    EXPECT_TRUE(
        (request.path == Path{engine::steps::Method::gaussian, engine::steps::PivotRule::one}));
    EXPECT_EQ(request.file, "system.txt");
    // The usage must name the --apply form and its --hint option.
    const std::string usage = app::cli::usageText();
    EXPECT_NE(usage.find("gauss-jordan --apply OPERATIONS"), std::string::npos) << usage;
    EXPECT_NE(usage.find("[--hint]"), std::string::npos) << usage;
}

} // namespace
