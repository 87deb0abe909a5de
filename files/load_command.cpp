#include "files/load_command.h"

#include "engine/number_text.h"
#include "engine/system_limits.h"
#include "files/text_reader.h"

#include <vector>

namespace files {

namespace {

bool countFitsRange(std::int32_t count, std::int32_t fewest, std::int32_t most) {
    return count >= fewest && count <= most;
}

// "2 to 20" when both ranges agree, as they do; the two ranges apart otherwise.
std::string rangeText() {
    const auto range = [](std::int32_t fewest, std::int32_t most) {
        return std::to_string(fewest) + " to " + std::to_string(most);
    };
    const std::string equations = range(engine::fewestEquations, engine::mostEquations);
    const std::string variables = range(engine::fewestVariables, engine::mostVariables);
    if (equations == variables) {
        return equations + " of each";
    }
    return equations + " equations and " + variables + " variables";
}

std::string counted(std::int32_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// A right-hand side ends its equation's line: whatever follows it there is not read.
double readChecked(TextReader& reader, bool endsLine) {
    const double number = toDouble(reader.readValue());
    if (endsLine) {
        reader.skipRestOfLine();
    }
    reader.check();
    return number;
}

} // namespace

bool countsFitSheet(std::int32_t equations, std::int32_t variables) {
    return countFitsRange(equations, engine::fewestEquations, engine::mostEquations) &&
           countFitsRange(variables, engine::fewestVariables, engine::mostVariables);
}

std::string countRangeMessage(const std::string& source, const std::string& system,
                              std::int32_t equations, std::int32_t variables) {
    return source + " holds " + counted(equations, "equation", "equations") + " in " +
           counted(variables, "variable", "variables") + "; " + system + " has " + rangeText() +
           ".";
}

CountRangeError::CountRangeError(std::int32_t equations, std::int32_t variables)
    : std::runtime_error(countRangeMessage("The file", "a saved system", equations, variables)) {}

void readSavedSystem(ByteSource& source, const LoadTargets& targets) {
    TextReader reader(source);
    const std::int32_t equations = reader.readCount();
    const std::int32_t variables = reader.readCount();
    reader.skipRestOfLine();
    reader.check();
    // An equation count of 0 is the empty file's case: nothing to place, whatever follows.
    if (equations != 0 && !countsFitSheet(equations, variables)) {
        throw CountRangeError(equations, variables);
    }
    // Only the low 8 bits are kept; the check above leaves them equal to the counts except
    // for the variable count beside 0 equations, where the counters clamp it anyway.
    const auto rows = static_cast<std::uint8_t>(equations);
    const auto columns = static_cast<std::uint8_t>(variables);

    // Every value is read and checked before anything is shown, so a file that fails half way
    // leaves the window as it was instead of a mix of two systems.
    std::vector<double> values;
    values.reserve(std::size_t{rows} * (columns + 1U));
    for (engine::SheetIndex row = 1; row <= rows; ++row) {
        for (engine::SheetIndex column = 0; column < columns; ++column) {
            values.push_back(readChecked(reader, false));
        }
        values.push_back(readChecked(reader, true));
    }

    targets.model.numRows = rows;
    targets.model.numCols = columns;
    targets.sizer.upravMriezku(rows, columns);
    auto value = values.cbegin();
    for (engine::SheetIndex row = 1; row <= rows; ++row) {
        for (engine::SheetIndex column = 0; column <= columns; ++column) {
            targets.sheet.setCellText(column, row, engine::formatNumber(*value++));
        }
    }
}

void loadSavedSystem(const std::string& path, const LoadTargets& targets) {
    {
        FileSource file(path);
        readSavedSystem(file, targets);
    }
    engine::resetResultList(targets.results);
}

void openSavedSystem(OpenFileDialog& dialog, const LoadTargets& targets) {
    if (const auto path = dialog.askForFile()) {
        loadSavedSystem(*path, targets);
    } else {
        engine::resetResultList(targets.results);
    }
}

} // namespace files
