/*
 * Tests the counter's rules, apart from any widget. typedCount accepts typed text only when it is
 * a whole number inside the limits. CounterRules holds a position kept within 2 and 20, plus the
 * value it last reported; set, read and step all update both. step starts from the typed value
 * when that value is valid and otherwise from the current position. It returns an arrow direction
 * only when the new position differs from the value reported before, and that direction follows
 * the change, not the arrow pressed.
 */
#include "app/vcl/counterrules.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using app::btNext;
using app::btPrev;
using app::CounterRules;
using app::TUDBtnType;

struct TypedCase {
    const char* name;
    const char* typed;
    std::optional<std::int16_t> count;
};

// A case with no count is rejected; a count outside 2 to 20 is rejected just as letters, signs or
// a decimal point are.
const TypedCase typedCases[] = {
    {"plain_number", "12", 12},
    {"lower_limit", "2", 2},
    {"upper_limit", "20", 20},
    {"blanks_around_are_allowed", "  7 ", 7},
    {"leading_zeros_are_allowed", "007", 7},
    {"below_the_limits", "1", std::nullopt},
    {"zero", "0", std::nullopt},
    {"above_the_limits", "25", std::nullopt},
    {"long_run_of_digits_does_not_overflow", "99999999999999999999", std::nullopt},
    {"letters", "abc", std::nullopt},
    {"digits_then_letter", "12a", std::nullopt},
    {"plus_sign", "+5", std::nullopt},
    {"minus_sign", "-5", std::nullopt},
    {"decimal_point", "5.0", std::nullopt},
    {"blank_inside", "1 2", std::nullopt},
    {"empty", "", std::nullopt},
    {"blanks_only", "   ", std::nullopt},
};

TEST(TypedCount, accepts_only_a_whole_number_within_the_limits) {
    for (const TypedCase& c : typedCases) {
        SCOPED_TRACE(c.name);
        // The limits passed here, 2 and 20, are the ones the CounterRules tests below use.
        EXPECT_EQ(app::typedCount(QString::fromUtf8(c.typed), 2, 20), c.count);
    }
}

TEST(CounterRules, setting_brings_the_value_within_the_limits_and_reports_it) {
    // Values below 2 become 2 and values above 20 become 20; for example, 255 gives 20 and -7
    // gives 2, and the reported value follows the position.
    const struct {
        int value;
        std::int16_t position;
    } cases[] = {{5, 5}, {2, 2}, {20, 20}, {0, 2}, {1, 2}, {21, 20}, {30, 20}, {-7, 2}, {255, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CounterRules rules(2, 20, 20);
        rules.set(c.value);
        EXPECT_EQ(rules.position(), c.position);
        EXPECT_EQ(rules.reported(), c.position);
    }
}

TEST(CounterRules, a_read_takes_a_valid_typed_number_and_otherwise_keeps_the_value) {
    // Starting from 5, invalid text such as 25, 1, abc or an empty string leaves 5, while a valid
    // 12 becomes both the position and the reported value.
    const struct {
        const char* typed;
        std::int16_t value;
    } cases[] = {{"12", 12}, {"5", 5}, {"25", 5}, {"1", 5}, {"abc", 5}, {"", 5}, {"20", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CounterRules rules(2, 20, 20);
        rules.set(5);
        EXPECT_EQ(rules.read(QString::fromUtf8(c.typed)), c.value);
        EXPECT_EQ(rules.position(), c.value);
        EXPECT_EQ(rules.reported(), c.value);
    }
}

struct StepCase {
    const char* name;
    int start;         // set by the program, so also the value last reported
    const char* typed; // what the edit box holds when the arrow is used
    TUDBtnType arrow;
    std::int16_t result;
    std::optional<TUDBtnType> event;
};

// The event compares the result with the reported 5, not with the typed text. For example, typed
// 12 and down gives 11, which is above 5, so the event is btNext. Typed 6 and down gives 5, equal
// to 5, so there is no event. Typed 20 and up stays at 20, which still differs from 5, so an event
// is raised.
const StepCase stepCases[] = {
    {"up_from_the_shown_value", 5, "5", btNext, 6, btNext},
    {"down_from_the_shown_value", 5, "5", btPrev, 4, btPrev},
    {"typed_12_then_up", 5, "12", btNext, 13, btNext},
    {"typed_12_then_down_is_still_above_the_reported_5", 5, "12", btPrev, 11, btNext},
    {"typed_3_then_up_is_still_below_the_reported_5", 5, "3", btNext, 4, btPrev},
    {"typed_6_then_down_equals_the_reported_5", 5, "6", btPrev, 5, std::nullopt},
    {"up_at_20_raises_nothing", 20, "20", btNext, 20, std::nullopt},
    {"down_at_2_raises_nothing", 2, "2", btPrev, 2, std::nullopt},
    {"typed_20_then_up_stays_at_20_and_raises_an_event", 5, "20", btNext, 20, btNext},
    {"typed_2_then_down_stays_at_2_and_raises_an_event", 5, "2", btPrev, 2, btPrev},
    {"typed_25_then_down_steps_from_the_previous_value", 5, "25", btPrev, 4, btPrev},
    {"typed_1_then_down_steps_from_the_previous_value", 5, "1", btPrev, 4, btPrev},
    {"typed_abc_then_down_steps_from_the_previous_value", 5, "abc", btPrev, 4, btPrev},
};

TEST(CounterRules, a_step_starts_from_the_typed_value_and_raises_an_event_only_on_a_change) {
    for (const StepCase& c : stepCases) {
        SCOPED_TRACE(c.name);
        CounterRules rules(2, 20, 20);
        rules.set(c.start);
        EXPECT_EQ(rules.step(QString::fromUtf8(c.typed), c.arrow), c.event);
        EXPECT_EQ(rules.position(), c.result);
        EXPECT_EQ(rules.reported(), c.result);
    }
}

// The read moves the reported value to 12, so the following step down to 11 counts as a fall and
// raises btPrev.
TEST(CounterRules, a_read_between_steps_moves_the_value_that_decides_the_next_event) {
    CounterRules rules(2, 20, 20);
    rules.set(5);
    EXPECT_EQ(rules.read(u"12"), 12); // as the Solve command reads a typed count
    // Down from 12 gives 11, below the 12 just reported.
    EXPECT_EQ(rules.step(u"12", btPrev), btPrev);
    EXPECT_EQ(rules.position(), 11);
}

TEST(CounterRules, repeated_steps_stop_at_the_limit_without_wrapping) {
    CounterRules rules(2, 20, 20);
    rules.set(18);
    std::u16string shown = u"18";
    int events = 0;
    // Each step starts from the text of the last position: 18 goes to 19, then 20, then stays at
    // 20 three times. Only the first two steps change the value, so two events are raised.
    for (int i = 0; i < 5; ++i) {
        events += rules.step(shown, btNext).has_value() ? 1 : 0;
        shown = QString::number(rules.position()).toStdU16String();
    }
    EXPECT_EQ(rules.position(), 20);
    EXPECT_EQ(events, 2);
}

} // namespace
