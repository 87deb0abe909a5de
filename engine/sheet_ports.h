#pragma once

// What the engine needs of the window, as small interfaces: the window implements them with
// widgets, tests with a few lines each.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Sheet coordinates; every count and index fits in 8 bits (at most 21 columns and 21 rows).
using SheetIndex = std::uint8_t;

// The equation sheet: a store of cell texts addressed by (column, row), both from 0, row 0 the
// header row. The store does not depend on the sheet's visible size, and a cell never written
// reads as the empty text. Texts are UTF-8.
class CellSheet {
public:
    virtual ~CellSheet() = default;
    virtual std::string cellText(SheetIndex column, SheetIndex row) const = 0;
    virtual void setCellText(SheetIndex column, SheetIndex row, std::string_view text) = 0;
};

// The result list: the engine only clears it and appends lines to it.
class ResultList {
public:
    virtual ~ResultList() = default;
    virtual void clear() = 0;
    virtual void append(std::string_view line) = 0;
};

// Removes every line and leaves the single heading line "Solution".
void resetResultList(ResultList& results);

// The modal message box: returns once the user has closed it.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void showMessage(std::string_view text) = 0;
};

} // namespace engine
