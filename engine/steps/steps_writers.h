#pragma once

// The three forms of a steps document, each a function of the document alone: plain text
// (Unicode →, ↔, −, ·; steps_text.cpp), LaTeX (steps_latex.cpp) and HTML (steps_html.cpp). All
// three say the same things in the same order, the document's.

#include "engine/steps/steps_document.h"

#include <string>

namespace engine::steps {

std::string writeText(const StepsDocument& document);
// One formula in the text form's words, as a line of the steps shows it: "R2 → R2 − 3·R1".
std::string formulaText(const Formula& formula);

// A whole document that pdflatex compiles with the packages of Debian's texlive-latex-base
// (amsmath, amssymb, geometry, graphicx); every matrix and formula is shrunk to the text width when
// wider.
std::string writeLatexDocument(const StepsDocument& document);
// The same without the preamble, to paste into a document that loads amsmath, amssymb and graphicx.
std::string writeLatexBody(const StepsDocument& document);

// A whole HTML document, UTF-8, with its own small style sheet.
std::string writeHtml(const StepsDocument& document);

} // namespace engine::steps
