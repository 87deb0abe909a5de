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

SystemTexts readSavedSystem(ByteSource& source) {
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
    SystemTexts system{
        static_cast<std::uint8_t>(equations), static_cast<std::uint8_t>(variables), {}};

    // Every value is read and checked before anything is shown, so a file that fails half way
    // leaves the window as it was instead of a mix of two systems.
    system.cells.reserve(std::size_t{system.equations} * (system.variables + 1U));
    for (engine::SheetIndex row = 1; row <= system.equations; ++row) {
        for (engine::SheetIndex column = 0; column < system.variables; ++column) {
            system.cells.push_back(engine::formatNumber(readChecked(reader, false)));
        }
        system.cells.push_back(engine::formatNumber(readChecked(reader, true)));
    }
    return system;
}

void applySystem(const SystemTexts& system, const LoadTargets& targets) {
    targets.model.numRows = system.equations;
    targets.model.numCols = system.variables;
    // The model's fractions were typed into the sheet that this system replaces.
    targets.model.typedFractions.clear();
    targets.sizer.upravMriezku(system.equations, system.variables);
    auto text = system.cells.cbegin();
    for (engine::SheetIndex row = 1; row <= system.equations; ++row) {
        for (engine::SheetIndex column = 0; column <= system.variables; ++column) {
            targets.sheet.setCellText(column, row, *text++);
        }
    }
    engine::resetResultList(targets.results);
}

void loadSavedSystem(const std::string& path, const LoadTargets& targets) {
    SystemTexts system;
    {
        FileSource file(path);
        system = readSavedSystem(file);
    }
    applySystem(system, targets);
}

void openSavedSystem(OpenFileDialog& dialog, const LoadTargets& targets) {
    if (const auto path = dialog.askForFile()) {
        loadSavedSystem(*path, targets);
    } else {
        engine::resetResultList(targets.results);
    }
}

} // namespace files
