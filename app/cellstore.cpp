/*
 * Keeps only non-empty cell texts, keyed by column and row; a missing key reads as an empty
 * QString.
 */
#include "app/cellstore.h"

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

} // namespace app
