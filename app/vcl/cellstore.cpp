/*
 * Keeps the sheet's cell texts in a map keyed by column and row, holding only cells with text: an
 * absent cell reads as empty, and setting an empty text removes its entry. differences lists the
 * cells whose texts differ between two stores.
 */
#include "app/vcl/cellstore.h"

namespace app {

QString CellStore::text(std::uint8_t column, std::uint8_t row) const {
    return texts_.value(key(column, row));
}

void CellStore::setText(std::uint8_t column, std::uint8_t row, const QString& text) {
    if (text.isEmpty()) {
        texts_.remove(key(column, row));
    } else {
        texts_.insert(key(column, row), text);
    }
}

QList<CellDifference> CellStore::differences(const CellStore& before, const CellStore& after) {
    QList<CellDifference> changed;
    const auto note = [&changed](std::uint16_t key, const QString& was, const QString& is) {
        // The key holds the column in its high byte and the row in its low byte, so key 0x0203
        // gives column 2, row 3.
        changed.append({static_cast<std::uint8_t>(key >> 8U),
                        static_cast<std::uint8_t>(key & 0xFFU), was, is});
    };
    for (auto cell = before.texts_.cbegin(); cell != before.texts_.cend(); ++cell) {
        const QString now = after.texts_.value(cell.key());
        if (now != cell.value()) {
            note(cell.key(), cell.value(), now);
        }
    }
    for (auto cell = after.texts_.cbegin(); cell != after.texts_.cend(); ++cell) {
        // Cells only in after were empty before, and those in both were compared by the first
        // loop.
        if (!before.texts_.contains(cell.key())) {
            note(cell.key(), QString(), cell.value());
        }
    }
    return changed;
}

} // namespace app
