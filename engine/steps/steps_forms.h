#pragma once

// The steps of a worked elimination in their three forms, plain text, LaTeX and HTML: the
// document of the steps (steps_document.h) written by its writers (steps_writers.h). Each form is
// written from the record alone, never by eliminating again. A caller that shows the steps keeps
// the document made for its choices and writes any form from it with writeSteps, without working
// or walking the elimination again.

#include "engine/steps/steps_document.h"
#include "engine/steps/steps_writers.h"
#include "engine/steps/worked_elimination.h"

#include <string>

namespace engine::steps {

// The whole document of the chosen form, as a file holds it.
enum class StepsForm { text, latex, html };
std::string writeSteps(const StepsDocument& document, StepsForm form);

// The same from a worked elimination, whose document is made for the call.
std::string stepsText(const WorkedElimination& worked, const StepsChoices& choices = {});
std::string stepsLatexDocument(const WorkedElimination& worked, const StepsChoices& choices = {});
std::string stepsLatexBody(const WorkedElimination& worked, const StepsChoices& choices = {});
std::string stepsHtml(const WorkedElimination& worked, const StepsChoices& choices = {});
std::string stepsDocument(StepsForm form, const WorkedElimination& worked,
                          const StepsChoices& choices = {});

} // namespace engine::steps
