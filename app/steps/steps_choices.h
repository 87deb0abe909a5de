#pragma once

// The Steps window's choices of the course's way: the method, the pivot rule and the notation,
// each listed in the window under a label of its own, and whether each step is explained. They
// are remembered across runs in the user's settings (QSettings under the program's name), each
// value under a name of its own, so a later version that lists them in another order still
// reads them; a name it does not know reads as the default.

#include "engine/steps/steps_document.h"
#include "engine/steps/worked_elimination.h"

#include <span>

namespace app {

// One entry of a choice's list: what the window shows, and the name the setting keeps.
template <typename Value> struct ChoiceEntry {
    const char* label; // UTF-8
    const char* name;
    Value value;
};

std::span<const ChoiceEntry<engine::steps::Method>> methodEntries();
std::span<const ChoiceEntry<engine::steps::PivotRule>> pivotEntries();
std::span<const ChoiceEntry<engine::steps::Notation>> notationEntries();

// Where value stands in entries; the first entry (the default) for a value not listed.
template <typename Value> int entryIndex(std::span<const ChoiceEntry<Value>> entries, Value value) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].value == value) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

struct RememberedChoices {
    engine::steps::Path path;
    engine::steps::Notation notation = engine::steps::Notation::targetFirst;
    bool explain = false;

    friend bool operator==(const RememberedChoices&, const RememberedChoices&) = default;
};

// What the last run chose, or the defaults where it chose nothing or the setting is not known.
RememberedChoices rememberedChoices();
void rememberChoices(const RememberedChoices& choices);

} // namespace app
