#pragma once

// The equation sheet's texts by (column, row). The store knows nothing of the sheet's size: a
// text outside the shown rows and columns survives every resize, and a cell never written reads
// as empty.

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

namespace app {

class CellStore {
public:
    QString text(std::uint8_t column, std::uint8_t row) const;
    void setText(std::uint8_t column, std::uint8_t row, const QString& text);

    // Cells that hold a text; an emptied cell holds none, so clearing never grows the store.
    qsizetype filledCells() const { return texts_.size(); }

    // Visits every cell that holds a text, in no particular order. A copy of a store shares its
    // texts until one side changes, so keeping one from before a command is cheap.
    using Visit = std::function<void(std::uint8_t column, std::uint8_t row, const QString& text)>;
    void forEachText(const Visit& visit) const;

private:
    static std::uint16_t key(std::uint8_t column, std::uint8_t row) {
        return static_cast<std::uint16_t>(column << 8U | row);
    }

    QHash<std::uint16_t, QString> texts_;
};

} // namespace app
