#pragma once

#include <string>
#include <string_view>

namespace engine {

// A failure's message as the user reads it, in the window's error box and on the command line's
// standard error alike: a "." is added when the message is not empty and the code of its last
// character is above that of "." (a letter, a digit, "/", "?"), so "Floating point overflow"
// reads as a sentence while "Done." or "(x)" stay as they are. The message is UTF-8; every byte
// of a character beyond ASCII lies above ".", as the character does.
std::string errorBoxText(std::string_view message);

} // namespace engine
