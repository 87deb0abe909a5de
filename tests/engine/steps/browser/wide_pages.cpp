// Writes the steps of the 20 x 20 system of 15-digit decimals, the widest matrices the steps show,
// as HTML pages and, beside each, the text form of the same steps, which the browser test reads
// the page's matrices against: wide_pages FOLDER writes FOLDER/digits15.<style>.<separator>.html
// and .txt, as the golden files are named.

#include "../steps_support.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "support/decimal_separator_guard.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using engine::steps::ValueStyle;

bool write(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    out.close();
    if (!out) {
        std::cerr << "wide_pages: cannot write " << path << '\n';
    }
    return static_cast<bool>(out);
}

bool writePages(const std::filesystem::path& folder, ValueStyle style, char separator) {
    const engine::testing::DecimalSeparatorGuard guard(separator);
    const engine::steps::WorkedElimination worked = engine::steps::workElimination(
        engine::testing::builtModel(engine::testing::digits15System()));
    const engine::steps::StepsChoices choices{style, false};
    const std::string stem = std::string("digits15") +
                             (style == ValueStyle::fractions ? ".fractions" : ".decimals") +
                             (separator == ',' ? ".comma" : ".point");
    return write(folder / (stem + ".html"), engine::steps::stepsHtml(worked, choices)) &&
           write(folder / (stem + ".txt"), engine::steps::stepsText(worked, choices));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: wide_pages FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const bool written = writePages(folder, ValueStyle::fractions, '.') &&
                         writePages(folder, ValueStyle::decimals, ',');
    return written ? 0 : 1;
}
