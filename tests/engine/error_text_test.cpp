// The rule by which a failure's message reads in the error box and on the command line.

#include "engine/error_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorBoxText, adds_a_full_stop_after_a_last_character_above_the_point) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"", ""},
        {"Already a sentence.", "Already a sentence."},
        {"Ends in a slash/", "Ends in a slash/."}, // '/' is the first code above '.'
        {"Ends in a digit 7", "Ends in a digit 7."},
        {"Ends in a hyphen-", "Ends in a hyphen-"}, // '-' is just below '.'
        {"Ends in a bracket)", "Ends in a bracket)"},
        {"Ends in a question?", "Ends in a question?."},
        {"Ends in a space ", "Ends in a space "},
        {"Ends in \xc3\xa9", "Ends in \xc3\xa9."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(engine::errorBoxText(c.message), c.shown);
    }
}

} // namespace
