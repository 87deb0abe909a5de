#pragma once

// The program without a window: "gauss-jordan --solve FILE" and "gauss-jordan --steps FILE" do
// what "Open saved system" followed by "Solve the system" would do to FILE, over an in-memory
// sheet, and print the result list or the steps; "gauss-jordan --apply OPERATIONS FILE" applies
// a student's row operations to FILE's system and prints each with the matrix after it. Nothing
// here builds a GUI object, so it runs without a display; main decides by the arguments before any
// Qt object exists.
//
//   FILE ──files::loadSavedSystem──> memory sheet (the texts Open writes) ──engine::solveSystem──>
//   result lines or verdict (--solve) / model as built ──workElimination (by the path asked
//   for)──> a form, written with the choices asked for (--steps)
//   ──> standard output, written through standard_output.h so that a failed write is a failure

#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app::cli {

// Exit statuses: any verdict is a success, and so are steps printed in full, also when Solve
// then fails on an answer beyond the double range (the steps name it); a failure of the file, a
// value, the arithmetic or the writing of the output is one; arguments the program does not
// understand are another.
inline constexpr int exitSuccess = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

enum class Command { help, version, solve, steps, apply };

// What the arguments ask for. The form, the path and the choices are those of --steps, and stay
// the defaults for the other commands.
struct Request {
    Command command = Command::help;
    engine::steps::StepsForm form = engine::steps::StepsForm::text;
    engine::steps::Path path;
    engine::steps::StepsChoices choices;
    std::string file;
    // --apply's operations, as typed, and whether the next one is asked for after them.
    std::string operations;
    bool hint = false;
};

// The request the arguments (argv without the program name, at least one) make, and what is
// wrong with them: empty when nothing is.
struct ParsedArguments {
    Request request;
    std::string problem;
};
ParsedArguments parseArguments(const std::vector<std::string>& arguments);

// Whether the arguments (argv without the program name) ask for the command line: the first one
// is an option of its own ("--..."). A plain file name, or none, opens the window.
bool wantsCommandLine(const std::vector<std::string>& arguments);

// Runs one command; what the result list or the steps would show goes to out, a failure's
// message or a usage error to err. Returns the exit status. A failure reads
// "gauss-jordan: FILE: message" when reading the file failed, "gauss-jordan: message" when the
// Solve did, the message worded as the error box words it.
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// runCommandLine over the process's standard output and error. Output that could not be written
// (a full disk, an I/O error) is a failure, reported on standard error, whatever the command
// made of the file; a pipe whose reader has gone (`| head`) ends the program without a word, by
// SIGPIPE as it ends other tools, or with status 1 when SIGPIPE is ignored.
int runOnStandardStreams(const std::vector<std::string>& arguments);

// What --help prints.
std::string usageText();

} // namespace app::cli
