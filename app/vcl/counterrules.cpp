/*
 * Keeps the counter's value within its limits and decides whether a change raises a click, and
 * which way, by comparing the value with the one last reported. Every public call except set first
 * lets a valid typed number replace the value. set, read, step and applyTyped all end with the
 * value as the reported one, and only step and applyTyped return an event.
 */
#include "app/vcl/counterrules.h"

#include <algorithm>

namespace app {

CounterRules::CounterRules(std::int16_t min, std::int16_t max, std::int16_t position)
    : min_(min), max_(max), position_(std::clamp(position, min, max)), reported_(position_) {}

void CounterRules::set(int value) {
    // Clamping as int before narrowing keeps a far-out value from wrapping: 70000 with max 100
    // becomes 100.
    position_ = static_cast<std::int16_t>(std::clamp<int>(value, min_, max_));
    reported_ = position_;
}

std::int16_t CounterRules::read(QStringView typed) {
    takeTyped(typed);
    reported_ = position_;
    return position_;
}

std::optional<TUDBtnType> CounterRules::step(QStringView typed, TUDBtnType direction) {
    takeTyped(typed);
    // The sum is an int, so a step up from 32767 gives 32768 and the clamp brings it back. Any
    // direction other than btNext steps down.
    const int next = position_ + (direction == btNext ? 1 : -1);
    position_ = static_cast<std::int16_t>(std::clamp<int>(next, min_, max_));
    return report();
}

std::optional<TUDBtnType> CounterRules::applyTyped(QStringView typed) {
    takeTyped(typed);
    return report();
}

std::optional<TUDBtnType> CounterRules::report() {
    std::optional<TUDBtnType> event;
    // Example: reported 5, typed 9, then a step down gives 8, which is above 5, so the event is
    // btNext.
    if (position_ > reported_) {
        event = btNext;
    } else if (position_ < reported_) {
        event = btPrev;
    }
    reported_ = position_;
    return event;
}

void CounterRules::takeTyped(QStringView typed) {
    // Text that is no valid number in range leaves the value as it was.
    if (const auto value = typedCount(typed, min_, max_)) {
        position_ = *value;
    }
}

std::optional<std::int16_t> typedCount(QStringView typed, std::int16_t min, std::int16_t max) {
    const QStringView digits = typed.trimmed();
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    int value = 0;
    for (const QChar c : digits) {
        // A sign, a grouping mark or a blank between digits fails here.
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
        if (value > max) { // also keeps a long run of digits from overflowing
            return std::nullopt;
        }
    }
    if (value < min) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

} // namespace app
