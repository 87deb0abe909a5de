#include "app/practice/practice_sheet.h"

#include "app/ports/engine_ports.h"
#include "app/sheet/sheet_range.h"
#include "app/vcl/tstringgrid.h"
#include "engine/equation_model.h"
#include "engine/error_text.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace app {

namespace {

QString textOf(const std::exception& failure) {
    return fromUtf8(engine::errorBoxText(failure.what()));
}

} // namespace

std::variant<engine::practice::PracticeRecord, QString> practiceStartOf(const TStringGrid& sheet) {
    // The grid port only writes when asked to, and the build only reads.
    GridSheet grid(const_cast<TStringGrid&>(sheet));
    ReadTrackingSheet reading(grid);
    const auto rows = static_cast<std::uint8_t>(sheet.RowCount() - 1);
    const auto columns = static_cast<std::uint8_t>(sheet.ColCount() - 1);
    engine::EquationModel system;
    try {
        engine::buildModel(system, rows, columns, reading);
    } catch (const std::exception& failure) {
        // The build reads a cell and converts it before the next, so the last read is the bad one.
        const auto cell = reading.lastRead().value_or(std::pair{0, 1});
        return QStringLiteral("The sheet cannot be read at %1: %2")
            .arg(cellName(cell.first, cell.second, sheet.ColCount()), textOf(failure));
    }
    try {
        return engine::practice::startPractice(system);
    } catch (const std::exception& failure) {
        return textOf(failure); // a value with no exact one, infinite or NaN
    }
}

} // namespace app
