#pragma once

// The generator: from a seed, a sequence of 30 to 80 of the window's commands, each drawn with
// its parameters and then fixed, so the same seed gives the same sequence, and any part of it
// runs on a fresh window (a place outside the sheet shown is taken to the nearest shown cell).
//
// Adding a command takes one function and one table row in random_commands.cpp:
//  - the function draws the command's parameters from the Random and returns a Command: a
//    description someone can follow by hand, and a perform function that prepares as a user
//    would (user_input.h), hands its decisive keys or clicks to CommandRun::input() and checks
//    what they left (command_checks.h; a command that changes nothing, such as a window that
//    only shows the steps, calls run.expectUnchanged(act, ...));
//  - the row names the command and says how often it is drawn beside the others.
// What every command must keep needs nothing of it: no box unless its input is
// Input::showingBoxes, no input over 5 s, and the undo history's rules (history_model.h).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace random_commands {

class CommandRun;

struct Command {
    std::string description;
    std::function<void(CommandRun&)> perform;
};

std::vector<Command> randomCommands(std::uint64_t seed);

} // namespace random_commands
