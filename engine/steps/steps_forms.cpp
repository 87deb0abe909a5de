/*
 * Writes the steps in one of three forms: each steps… call builds a document with stepsDocumentOf
 * and passes it to one writer, while writeSteps picks the writer for a kept document by form.
 */
#include "engine/steps/steps_forms.h"

namespace engine::steps {

std::string writeSteps(const StepsDocument& document, StepsForm form) {
    switch (form) {
    case StepsForm::latex:
        return writeLatexDocument(document);
    case StepsForm::html:
        return writeHtml(document);
    // Text is written after the switch, so any form no case names also comes out as plain text.
    case StepsForm::text:
        break;
    }
    return writeText(document);
}

std::string stepsText(const WorkedElimination& worked, const StepsChoices& choices) {
    return writeText(stepsDocumentOf(worked, choices));
}

std::string stepsLatexDocument(const WorkedElimination& worked, const StepsChoices& choices) {
    return writeLatexDocument(stepsDocumentOf(worked, choices));
}

std::string stepsLatexBody(const WorkedElimination& worked, const StepsChoices& choices) {
    return writeLatexBody(stepsDocumentOf(worked, choices));
}

std::string stepsHtml(const WorkedElimination& worked, const StepsChoices& choices) {
    return writeHtml(stepsDocumentOf(worked, choices));
}

std::string stepsDocument(StepsForm form, const WorkedElimination& worked,
                          const StepsChoices& choices) {
    // Builds a new document on every call; to write several forms, keep one document and call
    // writeSteps.
    return writeSteps(stepsDocumentOf(worked, choices), form);
}

} // namespace engine::steps
