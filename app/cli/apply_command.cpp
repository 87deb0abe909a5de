/*
 * Starts a practice record from the model, applies the parsed row operations in order and writes
 * the record with the steps' outcome for the requested path. It adds a hint when one is asked for.
 */
#include "app/cli/apply_command.h"

#include "engine/practice/hint.h"
#include "engine/practice/operation_reader.h"
#include "engine/practice/practice_document.h"
#include "engine/practice/practice_record.h"
#include "engine/steps/steps_forms.h"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace app::cli {

void printAppliedOperations(const Request& request, const engine::EquationModel& model,
                            std::ostream& out) {
    using namespace engine::practice;
    PracticeRecord record = startPractice(model);
    const OperationReading reading = readOperations(request.operations, record.equations);
    // Reading either yields every operation or an error, so a bad operation throws before anything
    // is applied or printed.
    if (reading.error) {
        throw std::runtime_error(reading.error->message());
    }
    for (const RowOperation& operation : reading.operations) {
        apply(record, operation);
    }
    std::optional<Hint> hint;
    if (request.hint) {
        // Asked after all operations are applied, so the hint concerns the step after the
        // student's last one.
        hint = hintFor(record, request.path, request.choices.values);
    }
    const engine::steps::WorkedElimination outcome =
        engine::steps::workElimination(model, request.path);
    std::string text = engine::steps::writeSteps(
        practiceDocumentOf(record, outcome, request.choices, hint), request.form);
    // Empty text stays empty; otherwise a missing final newline is added.
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    out << text;
}

} // namespace app::cli
