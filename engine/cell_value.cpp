#include "engine/cell_value.h"

#include "engine/errors.h"
#include "engine/exact_reading.h"
#include "engine/nearest_double.h"
#include "engine/number_text.h"
#include "engine/rational_access.h"

#include <algorithm>

namespace engine {
namespace {

// p/q, once the text is known to hold one "/" and to be no number text; `refusal` is that text's
// own conversion error.
CellValue readFraction(std::string_view text, std::size_t slash, const ConversionError& refusal) {
    double sides[2] = {};
    const std::string_view texts[2] = {text.substr(0, slash), text.substr(slash + 1)};
    for (int i = 0; i < 2; ++i) {
        try {
            sides[i] = parseNumberText(texts[i]);
        } catch (const ConversionError&) {
            throw refusal; // names the whole cell, not the side
        }
    }
    if (sides[1] == 0.0) {
        throw refusal;
    }
    PowersOfTen tens;
    CellValue cell;
    cell.exact = decimalValue(sides[0], tens) / decimalValue(sides[1], tens);
    NearestDouble nearest(RationalAccess::denominator(*cell.exact));
    cell.value = nearest(RationalAccess::numerator(*cell.exact));
    return cell;
}

} // namespace

CellValue readCellValue(std::string_view text) {
    try {
        return {parseNumberText(text), std::nullopt};
    } catch (const ConversionError& refusal) {
        const std::size_t slash = text.find('/');
        if (slash == std::string_view::npos || std::count(text.begin(), text.end(), '/') != 1) {
            throw;
        }
        return readFraction(text, slash, refusal);
    }
}

} // namespace engine
