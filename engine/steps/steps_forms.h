#pragma once

// The three forms of a worked elimination: plain text (Unicode →, ↔, −, ·), LaTeX and HTML. Each
// is written from the record alone, never by eliminating again, and all three say the same
// things in the same order (steps_document.h): the system as typed, each pivot column's
// operations with the matrix after them, the free columns, and the outcome.

#include "engine/steps/value_text.h"
#include "engine/steps/worked_elimination.h"

#include <string>

namespace engine::steps {

struct StepsChoices {
    ValueStyle values = ValueStyle::fractions;
    // Every single operation with the matrix after it, instead of one matrix per pivot column.
    bool singleOperations = false;
};

std::string stepsText(const WorkedElimination& worked, const StepsChoices& choices = {});

// A whole document that pdflatex compiles with the packages of Debian's texlive-latex-base
// (amsmath, geometry, graphicx); every matrix and formula is shrunk to the text width when wider.
std::string stepsLatexDocument(const WorkedElimination& worked, const StepsChoices& choices = {});
// The same without the preamble, to paste into a document that loads amsmath and graphicx.
std::string stepsLatexBody(const WorkedElimination& worked, const StepsChoices& choices = {});

// A whole HTML document, UTF-8, with its own small style sheet.
std::string stepsHtml(const WorkedElimination& worked, const StepsChoices& choices = {});

// The whole document of the chosen form, as a file holds it.
enum class StepsForm { text, latex, html };
std::string stepsDocument(StepsForm form, const WorkedElimination& worked,
                          const StepsChoices& choices = {});

} // namespace engine::steps
