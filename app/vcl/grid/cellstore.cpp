/*
 * Keeps cell texts in a hash keyed with the column in the high byte and the row in the low byte,
 * and drops a cell whenever it is emptied.
 */
#include "app/vcl/grid/cellstore.h"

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

void CellStore::forEachText(const Visit& visit) const {
    for (auto cell = texts_.cbegin(); cell != texts_.cend(); ++cell) {
        // The key is split back: 0x0203 gives column 2, row 3.
        visit(static_cast<std::uint8_t>(cell.key() >> 8U),
              static_cast<std::uint8_t>(cell.key() & 0xFFU), cell.value());
    }
}

} // namespace app
