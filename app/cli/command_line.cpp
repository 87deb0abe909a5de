#include "app/cli/command_line.h"

#include "engine/equation_model.h"
#include "engine/gauss_jordan.h"
#include "engine/solve_command.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "files/load_command.h"

#include <exception>
#include <map>
#include <optional>
#include <ostream>
#include <utility>

namespace app::cli {

namespace {

enum class Command { help, solve, steps };
using engine::steps::StepsForm;

struct Request {
    Command command = Command::help;
    StepsForm form = StepsForm::text;
    engine::steps::StepsChoices choices;
    std::string file;
};

// The sheet that Open writes and Solve reads; a cell never written reads as empty.
class MemorySheet : public engine::CellSheet {
public:
    std::string cellText(engine::SheetIndex column, engine::SheetIndex row) const override {
        const auto found = cells_.find({column, row});
        return found == cells_.end() ? std::string() : found->second;
    }
    void setCellText(engine::SheetIndex column, engine::SheetIndex row,
                     std::string_view text) override {
        cells_[{column, row}] = std::string(text);
    }

private:
    std::map<std::pair<engine::SheetIndex, engine::SheetIndex>, std::string> cells_;
};

// The two counters. The loader refuses counts outside 2..20, so what it sets is what they hold.
class CountersSizer : public files::SheetSizer {
public:
    void upravMriezku(std::uint8_t rows, std::uint8_t columns) override {
        this->rows = rows;
        this->columns = columns;
    }
    std::uint8_t rows = 0;
    std::uint8_t columns = 0;
};

class ResultLines : public engine::ResultList {
public:
    void clear() override { lines.clear(); }
    void append(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

class Verdicts : public engine::MessageBox {
public:
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

std::optional<StepsForm> formNamed(std::string_view name) {
    if (name == "text") {
        return StepsForm::text;
    }
    if (name == "latex") {
        return StepsForm::latex;
    }
    if (name == "html") {
        return StepsForm::html;
    }
    return std::nullopt;
}

// One option of --steps at arguments[i]; false when it is none. Moves i past a value it takes.
bool readStepsOption(const std::vector<std::string>& arguments, std::size_t& i, Request& request,
                     std::string& problem) {
    const std::string& option = arguments[i];
    if (option == "--decimals") {
        request.choices.values = engine::steps::ValueStyle::decimals;
    } else if (option == "--single-operations") {
        request.choices.singleOperations = true;
    } else if (option == "--format") {
        const std::optional<StepsForm> form =
            i + 1 < arguments.size() ? formNamed(arguments[i + 1]) : std::nullopt;
        if (!form) {
            problem = "--format takes text, latex or html";
            return true;
        }
        request.form = *form;
        ++i;
    } else {
        return false;
    }
    return true;
}

// The request the arguments make, or what is wrong with them.
std::pair<Request, std::string> parse(const std::vector<std::string>& arguments) {
    Request request;
    std::string problem;
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h") {
        return {request, arguments.size() == 1 ? "" : "--help takes nothing after it"};
    }
    if (first != "--solve" && first != "--steps") {
        return {request, "unknown option " + first};
    }
    request.command = first == "--solve" ? Command::solve : Command::steps;
    for (std::size_t i = 1; i < arguments.size() && problem.empty(); ++i) {
        if (request.command == Command::steps && readStepsOption(arguments, i, request, problem)) {
            continue;
        }
        if (!request.file.empty() || arguments[i].starts_with("--")) {
            problem = "unexpected argument " + arguments[i];
        } else {
            request.file = arguments[i];
        }
    }
    if (problem.empty() && request.file.empty()) {
        problem = first + " needs a FILE";
    }
    return {request, problem};
}

void printText(std::ostream& out, const std::string& text) {
    out << text;
    if (!text.empty() && text.back() != '\n') {
        out << '\n';
    }
}

// What the result list holds after Solve, or the verdict's message that stands in its place.
void printResults(std::ostream& out, const ResultLines& results, const Verdicts& verdicts) {
    for (const std::string& line : verdicts.messages.empty() ? results.lines : verdicts.messages) {
        out << line << '\n';
    }
}

// Open then Solve. For --steps the model is built here and its steps printed before the
// elimination, so a failure of the elimination itself (a value beyond the double range) is
// reported after the steps that show the exact answer.
int openAndSolve(const Request& request, std::ostream& out) {
    engine::EquationModel model;
    CountersSizer counters;
    MemorySheet sheet;
    ResultLines results;
    Verdicts verdicts;
    files::loadSavedSystem(request.file, {model, counters, sheet, results});
    if (request.command == Command::steps) {
        engine::buildModel(model, counters.rows, counters.columns, sheet);
        printText(out, engine::steps::stepsDocument(
                           request.form, engine::steps::workElimination(model), request.choices));
        engine::eliminate(model);
        return exitSuccess;
    }
    engine::solveSystem(model, counters.rows, counters.columns, sheet, results, verdicts);
    printResults(out, results, verdicts);
    return exitSuccess;
}

} // namespace

bool wantsCommandLine(const std::vector<std::string>& arguments) {
    return !arguments.empty() && (arguments.front().starts_with("--") || arguments.front() == "-h");
}

std::string usageText() {
    return "Usage:\n"
           "  gauss-jordan [FILE]\n"
           "      the window; FILE opens as \"Open saved system\" would\n"
           "  gauss-jordan --solve FILE\n"
           "      opens FILE and solves it, and prints what the result list then holds\n"
           "      (\"Solution\" and a line x[i]=value per variable) or the verdict\n"
           "  gauss-jordan --steps [--format text|latex|html] [--decimals]\n"
           "               [--single-operations] FILE\n"
           "      opens FILE and solves it, and prints the elimination step by step:\n"
           "      plain text (the default), a LaTeX document or an HTML page;\n"
           "      --decimals writes every value as a decimal instead of a fraction,\n"
           "      --single-operations shows the matrix after every single row operation\n"
           "  gauss-jordan --help\n"
           "      this text\n"
           "\n"
           "Exit status: 0 for any verdict (one, none or infinitely many solutions),\n"
           "1 for a failure (its message on standard error), 2 for wrong arguments.\n";
}

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const ErrorText& errorText) {
    const auto [request, problem] = parse(arguments);
    if (!problem.empty()) {
        err << "gauss-jordan: " << problem << "\n\n" << usageText();
        return exitUsage;
    }
    if (request.command == Command::help) {
        out << usageText();
        return exitSuccess;
    }
    try {
        return openAndSolve(request, out);
    } catch (const std::exception& failure) {
        out.flush();
        err << errorText(failure.what()) << '\n';
        return exitFailure;
    }
}

} // namespace app::cli
