/*
 * Compares a typed matrix cell by cell with an exact one. The size is checked first, then each
 * text is read as a cell and turned into an exact rational. The cells that are unequal or
 * unreadable are collected in order. checkResult does the same against the matrix that an
 * operation yields.
 */
#include "engine/practice/matrix_check.h"

#include "engine/cell_value.h"
#include "engine/errors.h"
#include "engine/exact_reading.h"
#include "engine/flint_integer.h"
#include "engine/practice/practice_record.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine::practice {
namespace {

bool sameSize(const steps::MatrixSnapshot& matrix, const TypedMatrix& typed) {
    if (typed.size() != matrix.rowCount()) {
        return false;
    }
    for (const std::vector<std::string>& row : typed) {
        if (row.size() != matrix.columnCount()) {
            return false;
        }
    }
    return true;
}

// Whether the text reads as `right`; when it is no number at all, `unreadable` says why.
bool readsAs(const std::string& text, const Rational& right, PowersOfTen& tens,
             std::string& unreadable) {
    try {
        const CellValue cell = readCellValue(text);
        // A fraction keeps its exact reading, while a double goes through decimalValue, with one
        // PowersOfTen shared by every cell of the call.
        return (cell.exact ? *cell.exact : decimalValue(cell.value, tens)) == right;
    } catch (const ConversionError& error) {
        // Only the two reading errors become a message, and the entry then counts as wrong; any
        // other exception leaves the check.
        unreadable = error.what();
    } catch (const OverflowError& error) {
        unreadable = error.what();
    }
    return false;
}

} // namespace

std::vector<WrongEntry> wrongEntries(const steps::MatrixSnapshot& expected,
                                     const TypedMatrix& typed) {
    if (!sameSize(expected, typed)) {
        throw std::invalid_argument(
            "a typed matrix of another size than the one it is checked against");
    }
    std::vector<WrongEntry> wrong;
    PowersOfTen tens;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        for (std::size_t j = 0; j < typed[i].size(); ++j) {
            WrongEntry entry{static_cast<std::uint8_t>(i),
                             static_cast<std::uint8_t>(j),
                             expected.entry(i, j),
                             {}};
            // readsAs writes its message straight into the entry, which is kept only when the text
            // does not read as the expected value.
            if (!readsAs(typed[i][j], entry.expected, tens, entry.unreadable)) {
                wrong.push_back(std::move(entry));
            }
        }
    }
    return wrong;
}

std::vector<WrongEntry> checkResult(const steps::MatrixSnapshot& before,
                                    const RowOperation& operation, const TypedMatrix& typed) {
    return wrongEntries(applied(before, operation), typed);
}

} // namespace engine::practice
