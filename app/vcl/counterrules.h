#pragma once

// The up-down counter's rules, apart from any widget: its limits, its value, and the value it
// last reported to the program, which decides whether a step raises the click event at all.

#include "app/vcl/vcl.h"

#include <QStringView>

#include <cstdint>
#include <optional>

namespace app {

class CounterRules {
public:
    CounterRules(std::int16_t min, std::int16_t max, std::int16_t position);

    std::int16_t min() const { return min_; }
    std::int16_t max() const { return max_; }
    // The value as last set, read or stepped, without looking at the edit box.
    std::int16_t position() const { return position_; }
    std::int16_t reported() const { return reported_; }

    // Set by the program: the value is brought within the limits and is reported at once.
    void set(int value);

    // Read by the program: a whole number within the limits typed into the edit box becomes the
    // value, anything else keeps the previous one. Either way the value is reported.
    std::int16_t read(QStringView typed);

    // A step by the user: the typed value counts as for a read, then one step towards the
    // arrow's direction without passing a limit. Returns the click event's direction, or nothing
    // when the result equals the value last reported.
    std::optional<TUDBtnType> step(QStringView typed, TUDBtnType direction);

    // The end of the user's typing in the edit box: the typed value counts as for a step that
    // reaches it, and the click event's direction is returned as a step returns it.
    std::optional<TUDBtnType> applyTyped(QStringView typed);

private:
    void takeTyped(QStringView typed);
    // Makes the value the one last reported, and says which way it went from the one before.
    std::optional<TUDBtnType> report();

    std::int16_t min_;
    std::int16_t max_;
    std::int16_t position_;
    std::int16_t reported_;
};

// A whole decimal number between min and max: digits only, blanks around them allowed, no sign
// and no digit grouping.
std::optional<std::int16_t> typedCount(QStringView typed, std::int16_t min, std::int16_t max);

} // namespace app
