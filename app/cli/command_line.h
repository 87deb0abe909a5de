#pragma once

// The program without a window: "gauss-jordan --solve FILE" and "gauss-jordan --steps FILE" do
// what "Open saved system" followed by "Solve the system" would do to FILE, over an in-memory
// sheet, and print the result list or the steps. Nothing here builds a GUI object, so it runs
// without a display; main decides by the arguments before any Qt object exists.
//
//   FILE ──files::loadSavedSystem──> memory sheet (the texts Open writes) ──engine::solveSystem──>
//   result lines or verdict (--solve) / model as built ──workElimination──> a form (--steps)

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app::cli {

// Exit statuses: any verdict is a success; a failure of the file, a value or the arithmetic is
// one; arguments the program does not understand are another.
inline constexpr int exitSuccess = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

// Whether the arguments (argv without the program name) ask for the command line: the first one
// is an option of its own ("--..."). A plain file name, or none, opens the window.
bool wantsCommandLine(const std::vector<std::string>& arguments);

// How a failure's message reads in the window's error box; the command line prints it the same.
using ErrorText = std::function<std::string(std::string_view message)>;

// Runs one command; what the result list or the steps would show goes to out, a failure's
// message (as errorText words it) or a usage error to err. Returns the exit status.
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const ErrorText& errorText);

// What --help prints.
std::string usageText();

} // namespace app::cli
