/*
 * Defines the Steps window's lists of methods, pivot rules and notations, and keeps the window's
 * choices in QSettings between runs. Each entry pairs the label the window shows with the stable
 * name written to the settings, so a setting is matched by name and never by position. readChoice
 * and writeChoice turn a setting into a value and back by searching an entry list. The first entry
 * of each list is that choice's default, used when a setting is missing or names no entry. The
 * explain switch is stored directly as a bool.
 */
#include "app/steps/steps_choices.h"

#include <QSettings>
#include <QString>

namespace app {

namespace {

using engine::steps::Method;
using engine::steps::Notation;
using engine::steps::PivotRule;

// The first entry is the default, both for readChoice and for entryIndex.
constexpr ChoiceEntry<Method> methods[] = {
    {"Gauss–Jordan", "gauss-jordan", Method::gaussJordan},
    {"Gaussian elimination, then back substitution", "gaussian", Method::gaussian},
    {"Forward and backward phases", "forward-backward", Method::forwardBackward},
};
constexpr ChoiceEntry<PivotRule> pivotRules[] = {
    {"First non-zero", "first", PivotRule::firstNonZero},
    {"Largest (partial pivoting)", "largest", PivotRule::largest},
    {"A pivot of 1", "one", PivotRule::one},
};
// Each notation shown as it writes the same operation.
constexpr ChoiceEntry<Notation> notations[] = {
    {"R2 → R2 − 3·R1", "target-first", Notation::targetFirst},
    {"−3·R1 + R2 → R2", "target-last", Notation::targetLast},
    {"R2 = R2 − 3·R1", "equals", Notation::equals},
};

const QString methodKey = QStringLiteral("steps/method");
const QString pivotKey = QStringLiteral("steps/pivot");
const QString notationKey = QStringLiteral("steps/notation");
const QString explainKey = QStringLiteral("steps/explain");

// Matches the stored name exactly against each entry's name; a missing key reads as an empty
// string, matches nothing and gives the first entry. The entry list must not be empty, since
// front() is taken.
template <typename Value>
Value readChoice(const QSettings& settings, const QString& key,
                 std::span<const ChoiceEntry<Value>> entries) {
    const QString name = settings.value(key).toString();
    for (const ChoiceEntry<Value>& entry : entries) {
        if (name == QLatin1String(entry.name)) {
            return entry.value;
        }
    }
    return entries.front().value;
}

template <typename Value>
void writeChoice(QSettings& settings, const QString& key,
                 std::span<const ChoiceEntry<Value>> entries, Value value) {
    // Goes through entryIndex, so a value that is not listed is written under the first entry's
    // name.
    settings.setValue(key, QLatin1String(entries[entryIndex(entries, value)].name));
}

} // namespace

std::span<const ChoiceEntry<Method>> methodEntries() {
    return methods;
}

std::span<const ChoiceEntry<PivotRule>> pivotEntries() {
    return pivotRules;
}

std::span<const ChoiceEntry<Notation>> notationEntries() {
    return notations;
}

RememberedChoices rememberedChoices() {
    const QSettings settings;
    return {{readChoice(settings, methodKey, methodEntries()),
             readChoice(settings, pivotKey, pivotEntries())},
            readChoice(settings, notationKey, notationEntries()),
            settings.value(explainKey, false).toBool()};
}

void rememberChoices(const RememberedChoices& choices) {
    QSettings settings;
    writeChoice(settings, methodKey, methodEntries(), choices.path.method);
    writeChoice(settings, pivotKey, pivotEntries(), choices.path.pivot);
    writeChoice(settings, notationKey, notationEntries(), choices.notation);
    settings.setValue(explainKey, choices.explain);
}

} // namespace app
