#include "app/cli/command_line.h"

#include "app/cli/apply_command.h"
#include "app/cli/standard_output.h"
#include "engine/equation_model.h"
#include "engine/error_text.h"
#include "engine/solve_command.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "files/load_command.h"

#include <cerrno>
#include <exception>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace app::cli {

namespace {

using engine::steps::Method;
using engine::steps::Notation;
using engine::steps::PivotRule;
using engine::steps::StepsForm;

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

// The two counters. The loader refuses counts outside 2..20 except for a file without equations,
// which it gives as 0 equations; the counters here hold what it sets, so that the Solve builds
// such a system as it is (the window's counters would keep 2 at least).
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

// The values an option of --steps takes, each with its name on the command line.
template <typename Value> struct Named {
    std::string_view name;
    Value value;
};

constexpr Named<StepsForm> forms[] = {
    {"text", StepsForm::text},
    {"latex", StepsForm::latex},
    {"html", StepsForm::html},
};
constexpr Named<Method> methods[] = {
    {"gauss-jordan", Method::gaussJordan},
    {"gaussian", Method::gaussian},
    {"forward-backward", Method::forwardBackward},
};
constexpr Named<PivotRule> pivotRules[] = {
    {"first", PivotRule::firstNonZero},
    {"largest", PivotRule::largest},
    {"one", PivotRule::one},
};
constexpr Named<Notation> notations[] = {
    {"target-first", Notation::targetFirst},
    {"target-last", Notation::targetLast},
    {"equals", Notation::equals},
};

// "a, b or c": the names an option takes, for the message when it is given another.
template <typename Value, std::size_t count>
std::string alternatives(const Named<Value> (&names)[count]) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) {
        text.append(k == 0 ? "" : k + 1 == count ? " or " : ", ").append(names[k].name);
    }
    return text;
}

// The value of the option at arguments[i], which the next argument names: moves i past it, or
// says what the option takes when that argument is missing or names none of its values.
template <typename Value, std::size_t count>
void readValue(const std::vector<std::string>& arguments, std::size_t& i,
               const Named<Value> (&names)[count], Value& value, std::string& problem) {
    if (i + 1 < arguments.size()) {
        for (const Named<Value>& named : names) {
            if (named.name == arguments[i + 1]) {
                value = named.value;
                ++i;
                return;
            }
        }
    }
    problem = arguments[i] + " takes " + alternatives(names);
}

// A failure of reading the file, which is reported under the file's name.
class FileFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One option of --steps at arguments[i]; false when it is none. Moves i past a value it takes.
bool readStepsOption(const std::vector<std::string>& arguments, std::size_t& i, Request& request,
                     std::string& problem) {
    const std::string& option = arguments[i];
    engine::steps::StepsChoices& choices = request.choices;
    if (option == "--decimals") {
        choices.values = engine::steps::ValueStyle::decimals;
    } else if (option == "--single-operations") {
        choices.singleOperations = true;
    } else if (option == "--explain") {
        choices.explain = true;
    } else if (option == "--inverse") {
        choices.inverse = true;
    } else if (option == "--format") {
        readValue(arguments, i, forms, request.form, problem);
    } else if (option == "--method") {
        readValue(arguments, i, methods, request.path.method, problem);
    } else if (option == "--pivot") {
        readValue(arguments, i, pivotRules, request.path.pivot, problem);
    } else if (option == "--notation") {
        readValue(arguments, i, notations, choices.notation, problem);
    } else {
        return false;
    }
    return true;
}

// One option of --apply at arguments[i]: --hint, or one of the --steps options that the
// record's output follows; false when it is none.
bool readApplyOption(const std::vector<std::string>& arguments, std::size_t& i, Request& request,
                     std::string& problem) {
    const std::string& option = arguments[i];
    if (option == "--hint") {
        request.hint = true;
        return true;
    }
    const bool shared = option == "--format" || option == "--decimals" || option == "--notation" ||
                        option == "--method" || option == "--pivot";
    return shared && readStepsOption(arguments, i, request, problem);
}

bool readOption(const std::vector<std::string>& arguments, std::size_t& i, Request& request,
                std::string& problem) {
    switch (request.command) {
    case Command::steps:
        return readStepsOption(arguments, i, request, problem);
    case Command::apply:
        return readApplyOption(arguments, i, request, problem);
    default:
        return false;
    }
}

// The command that takes a FILE, named by the first argument.
std::optional<Command> fileCommand(std::string_view option) {
    if (option == "--solve") {
        return Command::solve;
    }
    if (option == "--steps") {
        return Command::steps;
    }
    if (option == "--apply") {
        return Command::apply;
    }
    return std::nullopt;
}

// --help and --version, which take nothing after them.
std::optional<Command> commandAlone(std::string_view option) {
    if (option == "--help" || option == "-h") {
        return Command::help;
    }
    if (option == "--version") {
        return Command::version;
    }
    return std::nullopt;
}

} // namespace

// "--" ends the options: whatever follows it is the file, also a name that starts with "--".
ParsedArguments parseArguments(const std::vector<std::string>& arguments) {
    Request request;
    std::string problem;
    const std::string& first = arguments.front();
    if (const std::optional<Command> alone = commandAlone(first)) {
        request.command = *alone;
        return {request, arguments.size() == 1 ? "" : first + " takes nothing after it"};
    }
    const std::optional<Command> command = fileCommand(first);
    if (!command) {
        return {request, "unknown option " + first};
    }
    request.command = *command;
    std::size_t i = 1;
    // The operations come right after --apply, also when they start with a sign.
    if (request.command == Command::apply) {
        if (arguments.size() < 2) {
            return {request, "--apply needs OPERATIONS and a FILE"};
        }
        request.operations = arguments[1];
        i = 2;
    }
    bool optionsEnded = false;
    for (; i < arguments.size() && problem.empty(); ++i) {
        const std::string& argument = arguments[i];
        const bool option = !optionsEnded && argument.starts_with("--");
        if (option && argument == "--") {
            optionsEnded = true;
        } else if (option && readOption(arguments, i, request, problem)) {
            // taken, with its value
        } else if (option || !request.file.empty()) {
            problem = "unexpected argument " + argument;
        } else {
            request.file = argument;
        }
    }
    if (problem.empty() && request.file.empty()) {
        problem = first + " needs a FILE";
    }
    return {request, problem};
}

namespace {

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

// Open then Solve. For --steps the model is built here and its steps are the whole answer: a
// value beyond the double range that the elimination would stop at is named in them. A system of
// no equations (an empty file) is built all the same, and its steps say what Solve makes of it,
// as --solve does.
int openAndSolve(const Request& request, std::ostream& out) {
    engine::EquationModel model;
    CountersSizer counters;
    MemorySheet sheet;
    ResultLines results;
    Verdicts verdicts;
    try {
        files::loadSavedSystem(request.file, {model, counters, sheet, results});
    } catch (const std::exception& failure) {
        throw FileFailure(failure.what());
    }
    if (request.command == Command::apply) {
        engine::buildModel(model, counters.rows, counters.columns, sheet);
        printAppliedOperations(request, model, out);
        return exitSuccess;
    }
    if (request.command == Command::steps) {
        engine::buildModel(model, counters.rows, counters.columns, sheet);
        printText(out, engine::steps::stepsDocument(
                           request.form, engine::steps::workElimination(model, request.path),
                           request.choices));
        return exitSuccess;
    }
    engine::solveSystem(model, counters.rows, counters.columns, sheet, results, verdicts);
    printResults(out, results, verdicts);
    return exitSuccess;
}

// What standard error shows of a failure: the program's name, what failed when it is named, and
// the message in the error box's words.
int reportFailure(std::ostream& out, std::ostream& err, const std::string& subject,
                  std::string_view message) {
    // What was printed before the failure comes first, as it would on a terminal.
    out.flush();
    err << "gauss-jordan: " << (subject.empty() ? "" : subject + ": ")
        << engine::errorBoxText(message) << '\n';
    return exitFailure;
}

// What --help says of --apply.
constexpr const char* applyUsage =
    "  gauss-jordan --apply OPERATIONS [--format text|latex|html] [--decimals]\n"
    "               [--notation target-first|target-last|equals] [--hint]\n"
    "               [--method gauss-jordan|gaussian|forward-backward]\n"
    "               [--pivot first|largest|one] [--] FILE\n"
    "      opens FILE and applies the row operations to its matrix [A | b] in\n"
    "      order (\"R2 -> R2 - 3R1; R1 <-> R3\", separated by \";\" or line\n"
    "      breaks), and prints each in the notation chosen with the matrix after\n"
    "      it, then whether the matrix is in row echelon form or in reduced row\n"
    "      echelon form with the solution; an operation that cannot be read or\n"
    "      applied stops it with its message and status 1;\n"
    "      --hint then prints the next operation of the --method and --pivot\n"
    "      chosen, on a line of its own, and the reason for it\n";

} // namespace

bool wantsCommandLine(const std::vector<std::string>& arguments) {
    return !arguments.empty() && (arguments.front().starts_with("--") || arguments.front() == "-h");
}

std::string usageText() {
    return std::string(
               "Usage:\n"
               "  gauss-jordan [FILE]\n"
               "      the window; FILE opens as \"Open saved system\" would\n"
               "  gauss-jordan --solve [--] FILE\n"
               "      opens FILE and solves it, and prints what the result list then holds\n"
               "      (\"Solution\" and a line x[i]=value per variable) or the verdict\n"
               "  gauss-jordan --steps [--format text|latex|html] [--decimals]\n"
               "               [--single-operations] [--explain] [--inverse]\n"
               "               [--method gauss-jordan|gaussian|forward-backward]\n"
               "               [--pivot first|largest|one]\n"
               "               [--notation target-first|target-last|equals] [--] FILE\n"
               "      opens FILE and solves it, and prints the elimination step by step:\n"
               "      plain text (the default), a LaTeX document or an HTML page;\n"
               "      --decimals writes every value as a decimal instead of a fraction,\n"
               "      --single-operations shows the matrix after every single row operation,\n"
               "      --explain gives the reason for each operation;\n"
               "      --inverse adds the steps of [A | I] to [I | A⁻¹] when A is square;\n"
               "      --method: Gauss-Jordan column by column (the default), Gaussian\n"
               "      elimination then back substitution, or a forward phase to a row\n"
               "      echelon form then a backward phase to the reduced one;\n"
               "      --pivot: the first non-zero entry at or below the row (the default),\n"
               "      the largest in absolute value (partial pivoting), or a 1 where\n"
               "      there is one, else a −1, else the first non-zero entry;\n"
               "      --notation: R2 → R2 − 3·R1 (the default), −3·R1 + R2 → R2,\n"
               "      or R2 = R2 − 3·R1\n") +
           applyUsage +
           "  gauss-jordan --help\n"
           "      this text\n"
           "  gauss-jordan --version\n"
           "      the program's name and version\n"
           "\n"
           "\"--\" ends the options: what follows it is the FILE, even a name that\n"
           "starts with \"--\".\n"
           "\n"
           "Exit status: 0 for any verdict (one, none or infinitely many solutions),\n"
           "1 for a failure, 2 for wrong arguments. A failure's message goes to\n"
           "standard error: \"gauss-jordan: FILE: File not found.\" when reading FILE\n"
           "fails, \"gauss-jordan: Floating point overflow.\" when solving it does.\n"
           "An exact answer too large for a 64-bit real fails --solve; --steps prints\n"
           "its steps, which name it, and exits 0. Output that cannot be written\n"
           "(a full disk) is a failure; a closed pipe (| head) ends the program quietly.\n";
}

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    const auto [request, problem] = parseArguments(arguments);
    if (!problem.empty()) {
        err << "gauss-jordan: " << problem << "\n\n" << usageText();
        return exitUsage;
    }
    if (request.command == Command::help) {
        out << usageText();
        return exitSuccess;
    }
    if (request.command == Command::version) {
        out << "gauss-jordan " << GJ_VERSION << '\n';
        return exitSuccess;
    }
    try {
        return openAndSolve(request, out);
    } catch (const FileFailure& failure) {
        return reportFailure(out, err, request.file, failure.what());
    } catch (const std::exception& failure) {
        return reportFailure(out, err, {}, failure.what());
    }
}

int runOnStandardStreams(const std::vector<std::string>& arguments) {
    DescriptorBuffer written(STDOUT_FILENO);
    std::ostream out(&written);
    const int status = runCommandLine(arguments, out, std::cerr);
    out.flush();
    const int failure = written.failure();
    if (failure == 0) {
        return status;
    }
    // A reader that has gone has read all it wanted; only SIGPIPE ignored lets EPIPE get here.
    if (failure != EPIPE) {
        std::cerr << "gauss-jordan: standard output: "
                  << engine::errorBoxText(std::generic_category().message(failure)) << '\n';
    }
    return exitFailure;
}

} // namespace app::cli
