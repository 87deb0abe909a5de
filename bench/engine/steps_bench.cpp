// The steps of 20 x 20 systems of each sheet kind, rotating through several systems:
//
// - computing them (workElimination) beside the exact Solve of the same system: eliminate() on a
//   fresh copy of the model, as gauss_jordan_bench runs it; by the default path and by every
//   other method and pivot rule (StepsComputePath);
// - writing each of the three forms (the document made and written), in the default fractions
//   style, with a matrix per pivot column and ("Single") with one after every operation, beside
//   the plainest work a form cannot skip: every value that the document converts (the typed
//   system, each operation's factor, each row of the matrices shown, the answer, the
//   determinant's pivots and value) rounded once to 15 significant digits by MPFR and laid out as
//   formatNumber does, and the text of every value shown appended to one string (the typed
//   system three times, as equations, as a matrix and in the check, a row as often as a matrix
//   shows it, and the answer once more for each equation it is put into);
// - the peak memory of computing the steps of the worst kind (exponents up to ±300), and of
//   computing them and keeping their document with every single operation's matrix, measured as
//   the growth of the peak resident size of a probe process (memory_probe.h) from just before
//   the steps to just after, with a limit; the same probe around
//   the Solve is shown beside it for context. The kB of a probe stand in for microseconds of
//   manual time, so the ratio table compares them like times.

#include "bench_sheets.h"
#include "engine/gauss_jordan.h"
#include "engine/number_text.h"
#include "engine/rational_access.h"
#include "engine/steps/exact_row.h"
#include "engine/steps/inverse.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "memory_probe.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpz.h>
#include <mpfr.h>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using engine::steps::WorkedElimination;

constexpr int size = 20;

std::vector<engine::EquationModel> modelsOf(bench::SheetKind kind) {
    std::vector<engine::EquationModel> models;
    for (const bench::SheetTexts& sheet : bench::sheetsOf(kind, size)) {
        engine::EquationModel model;
        model.numRows = size;
        model.numCols = size;
        model.matrix = bench::valuesOf(sheet);
        models.push_back(model);
    }
    return models;
}

void Solve(benchmark::State& state, bench::SheetKind kind) {
    const std::vector<engine::EquationModel> models = modelsOf(kind);
    std::size_t next = 0;
    for (auto _ : state) {
        engine::EquationModel model = models[next];
        next = (next + 1) % models.size();
        engine::eliminate(model);
        benchmark::DoNotOptimize(model.solution.data());
    }
}

void ComputeSteps(benchmark::State& state, bench::SheetKind kind, engine::steps::Path path) {
    const std::vector<engine::EquationModel> models = modelsOf(kind);
    std::size_t next = 0;
    for (auto _ : state) {
        const WorkedElimination worked = engine::steps::workElimination(models[next], path);
        next = (next + 1) % models.size();
        benchmark::DoNotOptimize(worked.particular.data());
    }
}

std::vector<WorkedElimination> workedOf(bench::SheetKind kind) {
    std::vector<WorkedElimination> worked;
    for (const engine::EquationModel& model : modelsOf(kind)) {
        worked.push_back(engine::steps::workElimination(model));
    }
    return worked;
}

enum class Form { text, latex, html };

void WriteForm(benchmark::State& state, bench::SheetKind kind, Form form, bool single) {
    const std::vector<WorkedElimination> worked = workedOf(kind);
    const engine::steps::StepsChoices choices{engine::steps::ValueStyle::fractions, single};
    std::size_t next = 0;
    std::size_t length = 0;
    for (auto _ : state) {
        const WorkedElimination& w = worked[next];
        next = (next + 1) % worked.size();
        const std::string written = form == Form::text ? engine::steps::stepsText(w, choices)
                                    : form == Form::latex
                                        ? engine::steps::stepsLatexDocument(w, choices)
                                        : engine::steps::stepsHtml(w, choices);
        length += written.size();
        benchmark::DoNotOptimize(written.data());
    }
    state.counters["bytes"] = static_cast<double>(length) / static_cast<double>(state.iterations());
}

// A form written from a document kept, as the Steps window's Copy and Save write it.
void WriteKept(benchmark::State& state, bench::SheetKind kind, Form form, bool single) {
    const engine::steps::StepsChoices choices{engine::steps::ValueStyle::fractions, single};
    std::vector<engine::steps::StepsDocument> documents;
    for (const WorkedElimination& worked : workedOf(kind)) {
        documents.push_back(engine::steps::stepsDocumentOf(worked, choices));
    }
    const engine::steps::StepsForm forms[] = {engine::steps::StepsForm::text,
                                              engine::steps::StepsForm::latex,
                                              engine::steps::StepsForm::html};
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string written =
            engine::steps::writeSteps(documents[next], forms[static_cast<int>(form)]);
        next = (next + 1) % documents.size();
        benchmark::DoNotOptimize(written.data());
    }
}

// Each value rounded to 15 significant digits from a 64-bit MPFR quotient and laid out as
// formatNumber lays out a double; the texts are simply concatenated. A row of a matrix is rounded
// the first time it is shown and its text appended again each time it is shown again, as the
// document converts it once and the forms write it each time.
class PlainRounding {
public:
    // `expected`: about how long the text will be, reserved at once as the forms reserve theirs.
    explicit PlainRounding(std::size_t expected) {
        text_.reserve(expected);
        mpfr_init2(quotient_, 64);
        mpfr_init2(divisor_, 64);
    }
    ~PlainRounding() {
        mpfr_clear(quotient_);
        mpfr_clear(divisor_);
    }
    PlainRounding(const PlainRounding&) = delete;
    PlainRounding& operator=(const PlainRounding&) = delete;

    void add(const fmpz* numerator, const fmpz* denominator) {
        if (fmpz_is_zero(numerator)) {
            text_ += "0 ";
            return;
        }
        fmpz_get_mpfr(quotient_, numerator, MPFR_RNDN);
        fmpz_get_mpfr(divisor_, denominator, MPFR_RNDN);
        mpfr_div(quotient_, quotient_, divisor_, MPFR_RNDN);
        char digits[24];
        mpfr_exp_t exponent = 0;
        mpfr_get_str(digits, &exponent, 10, engine::shownDigits, quotient_, MPFR_RNDN);
        const char* first = digits[0] == '-' ? digits + 1 : digits;
        std::size_t count = std::strlen(first);
        while (count > 1 && first[count - 1] == '0') {
            --count;
        }
        text_ += first == digits ? "" : "-";
        if (const auto power = engine::appendDecimalLayout(text_, std::string_view(first, count),
                                                           static_cast<int>(exponent))) {
            text_ += 'E';
            text_ += std::to_string(*power);
        }
        text_ += ' ';
    }
    template <typename Value> void add(const Value& value) { // a Rational or an UnreducedFraction
        add(engine::RationalAccess::numerator(value), engine::RationalAccess::denominator(value));
    }
    void add(const engine::steps::MatrixSnapshot& matrix) {
        for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
            const engine::steps::ExactRow& row = matrix.row(i);
            auto [at, first] = rows_.try_emplace(&row);
            if (first) {
                std::string text = std::exchange(text_, std::move(at->second));
                for (std::size_t j = 0; j < row.width(); ++j) {
                    add(row.numerator(j), row.denominator());
                }
                at->second = std::exchange(text_, std::move(text));
            }
            text_ += at->second;
        }
    }
    std::string take() { return std::move(text_); }
    // The texts from `from` to `to` once more, as a form writes again a value that the document
    // converted once.
    void repeat(std::size_t from, std::size_t to) { text_.append(text_, from, to - from); }
    std::size_t size() const { return text_.size(); }

private:
    mpfr_t quotient_;
    mpfr_t divisor_;
    std::string text_;
    std::unordered_map<const engine::steps::ExactRow*, std::string> rows_;
};

// The values shown: each matrix's entries (the typed system's twice), the factors, the answer, and
// the check's and the determinant's.
std::size_t shownValues(const WorkedElimination& worked, bool single) {
    std::size_t operations = 0;
    for (const engine::steps::PivotGroup& group : worked.groups) {
        operations += group.operations.size();
    }
    const std::size_t matrices = 2 + (single ? operations : worked.groups.size());
    return (matrices + 1) * worked.equations * (worked.variables + 1U) + operations +
           (worked.equations + 1) * worked.particular.size() + worked.variables + 1;
}

std::string roundShownValues(const WorkedElimination& worked, bool single) {
    PlainRounding rounding(shownValues(worked, single) * 24);
    rounding.add(worked.start); // the equations
    rounding.add(worked.start); // the matrix
    for (std::size_t g = 0; g < worked.groups.size(); ++g) {
        const engine::steps::PivotGroup& group = worked.groups[g];
        for (const engine::steps::RowOperation& operation : group.operations) {
            rounding.add(operation.rawFactor);
        }
        if (single) {
            for (const engine::steps::MatrixSnapshot& matrix :
                 engine::steps::replayGroup(worked, g)) {
                rounding.add(matrix);
            }
        } else {
            rounding.add(group.after);
        }
    }
    const std::size_t answer = rounding.size();
    for (const engine::Rational& value : worked.particular) {
        rounding.add(value);
    }
    const std::size_t answerEnd = rounding.size();
    // The check puts the answer into every equation: the typed system a third time, and the
    // answer's texts once more for each equation.
    rounding.add(worked.start);
    for (std::size_t i = 0; i < worked.equations; ++i) {
        rounding.repeat(answer, answerEnd);
    }
    if (worked.determinant) {
        for (const engine::UnreducedFraction& pivot : worked.determinant->pivots) {
            rounding.add(pivot);
        }
        rounding.add(worked.determinant->value);
    }
    return rounding.take();
}

void RoundShownValues(benchmark::State& state, bench::SheetKind kind, bool single) {
    const std::vector<WorkedElimination> worked = workedOf(kind);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string written = roundShownValues(worked[next], single);
        next = (next + 1) % worked.size();
        benchmark::DoNotOptimize(written.data());
    }
}

// In the probe: builds the systems, resets the peak resident size to the current one, then
// computes the steps of each system in turn (with "document", and their document with every
// single operation's matrix; with "solve", solves it instead), each result held until the next,
// and prints how far the peak rose.
int runMemoryProbe(const char* what) {
    const bool solve = std::strcmp(what, "solve") == 0;
    const bool document = std::strcmp(what, "document") == 0;
    const std::vector<engine::EquationModel> models = modelsOf(bench::SheetKind::exponents300);
    const long before = bench::restartPeakResidentSize();
    for (const engine::EquationModel& model : models) {
        if (!solve) {
            const WorkedElimination worked = engine::steps::workElimination(model);
            benchmark::DoNotOptimize(worked.particular.data());
            if (document) {
                const engine::steps::StepsDocument kept = engine::steps::stepsDocumentOf(
                    worked, {engine::steps::ValueStyle::fractions, true});
                benchmark::DoNotOptimize(kept.blocks.data());
            }
        } else {
            engine::EquationModel solved = model;
            engine::eliminate(solved);
            benchmark::DoNotOptimize(solved.solution.data());
        }
    }
    return bench::reportProbe(bench::peakResidentKilobytes() - before);
}

// Each form written beside the rounding of what it shows, once with a matrix per pivot column and
// once ("Single") with a matrix after every single operation.
void registerWriting(bench::SheetKind kind, bool single, std::vector<bench::RatioTarget>& targets) {
    const std::string suffix = std::string(single ? "Single/" : "/") + bench::nameOf(kind) + "/20";
    const std::string baseline = "StepsRoundShownValues" + suffix;
    benchmark::RegisterBenchmark(baseline.c_str(), RoundShownValues, kind, single);
    const std::pair<Form, const char*> forms[] = {
        {Form::text, "Text"}, {Form::latex, "Latex"}, {Form::html, "Html"}};
    for (const auto& [form, name] : forms) {
        const std::string subject = std::string("StepsWrite") + name + suffix;
        benchmark::RegisterBenchmark(subject.c_str(), WriteForm, kind, form, single);
        targets.push_back({subject, baseline, 2.0, bench::Clock::threadCpu});
    }
    // For context: the text written again from the document kept.
    const std::string kept = "StepsKeptText" + suffix;
    benchmark::RegisterBenchmark(kept.c_str(), WriteKept, kind, Form::text, single);
    targets.push_back({kept, baseline, 0, bench::Clock::threadCpu});
}

// Every path but the default one, which StepsCompute measures, against the same Solve.
void registerPaths(bench::SheetKind kind, const std::string& solve,
                   std::vector<bench::RatioTarget>& targets) {
    using engine::steps::Method;
    using engine::steps::PivotRule;
    const std::pair<Method, const char*> methods[] = {
        {Method::gaussJordan, "gauss-jordan"},
        {Method::gaussian, "gaussian"},
        {Method::forwardBackward, "forward-backward"}};
    const std::pair<PivotRule, const char*> rules[] = {{PivotRule::firstNonZero, "first"},
                                                       {PivotRule::largest, "largest"},
                                                       {PivotRule::one, "one"}};
    for (const auto& [method, methodName] : methods) {
        for (const auto& [rule, ruleName] : rules) {
            const engine::steps::Path path{method, rule};
            if (path == engine::steps::Path{}) {
                continue;
            }
            const std::string subject = std::string("StepsComputePath/") + methodName + "/" +
                                        ruleName + "/" + bench::nameOf(kind) + "/20";
            benchmark::RegisterBenchmark(subject.c_str(), ComputeSteps, kind, path);
            targets.push_back({subject, solve, 10.0, bench::Clock::threadCpu});
        }
    }
}

// The inverse of A by the steps' elimination of [A | I], from the worked system (as the Steps
// window asks for it), beside FLINT's own inverse of the same exact matrix.
void StepsInverse(benchmark::State& state, bench::SheetKind kind) {
    const std::vector<WorkedElimination> worked = workedOf(kind);
    std::size_t next = 0;
    for (auto _ : state) {
        const engine::steps::InverseOfA inverse = engine::steps::inverseOf(worked[next]);
        next = (next + 1) % worked.size();
        benchmark::DoNotOptimize(inverse.inverse.data());
    }
}

void FlintInverse(benchmark::State& state, bench::SheetKind kind) {
    std::vector<fmpq_mat_struct> matrices(workedOf(kind).size());
    const std::vector<WorkedElimination> worked = workedOf(kind);
    for (std::size_t w = 0; w < worked.size(); ++w) {
        fmpq_mat_init(&matrices[w], size, size);
        for (slong i = 0; i < size; ++i) {
            const engine::steps::ExactRow& row = worked[w].start.row(static_cast<std::size_t>(i));
            for (slong j = 0; j < size; ++j) {
                fmpq_set_fmpz_frac(fmpq_mat_entry(&matrices[w], i, j),
                                   row.numerator(static_cast<std::size_t>(j)), row.denominator());
            }
        }
    }
    fmpq_mat_t inverse;
    fmpq_mat_init(inverse, size, size);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fmpq_mat_inv(inverse, &matrices[next]));
        next = (next + 1) % matrices.size();
    }
    fmpq_mat_clear(inverse);
    for (fmpq_mat_struct& matrix : matrices) {
        fmpq_mat_clear(&matrix);
    }
}

void registerKind(bench::SheetKind kind, std::vector<bench::RatioTarget>& targets) {
    const std::string suffix = std::string("/") + bench::nameOf(kind) + "/20";
    const std::string solve = "StepsSolve" + suffix;
    benchmark::RegisterBenchmark(("StepsCompute" + suffix).c_str(), ComputeSteps, kind,
                                 engine::steps::Path{});
    benchmark::RegisterBenchmark(solve.c_str(), Solve, kind);
    targets.push_back({"StepsCompute" + suffix, solve, 10.0, bench::Clock::threadCpu});
    registerPaths(kind, solve, targets);
    registerWriting(kind, false, targets);
    registerWriting(kind, true, targets);
    const std::string flint = "FlintInverse" + suffix;
    benchmark::RegisterBenchmark(("StepsInverse" + suffix).c_str(), StepsInverse, kind);
    benchmark::RegisterBenchmark(flint.c_str(), FlintInverse, kind);
    targets.push_back({"StepsInverse" + suffix, flint, 10.0, bench::Clock::threadCpu});
}

} // namespace

int main(int argc, char** argv) {
    if (const char* probed = bench::memoryProbeAsked(argc, argv)) {
        return runMemoryProbe(probed);
    }
    engine::decimalSeparator = '.';
    std::vector<bench::RatioTarget> targets;
    for (const bench::SheetKind kind : bench::sheetKinds) {
        registerKind(kind, targets);
    }
    const char* steps = "StepsPeakMemory/exp300/20/iterations:2/manual_time";
    const char* document = "StepsDocumentPeakMemory/exp300/20/iterations:2/manual_time";
    const char* solve = "StepsSolvePeakMemory/exp300/20/iterations:2/manual_time";
    const std::pair<const char*, const char*> probes[] = {
        {"StepsPeakMemory/exp300/20", "steps"},
        {"StepsDocumentPeakMemory/exp300/20", "document"},
        {"StepsSolvePeakMemory/exp300/20", "solve"}};
    for (const auto& [name, what] : probes) {
        benchmark::RegisterBenchmark(name, bench::measurePeakMemory, what)
            ->UseManualTime()
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    }
    // For context: the steps' peak beside the Solve's.
    targets.push_back({steps, solve, 0, bench::Clock::wall, bench::Measure::memory});
    return bench::runWithRatios(argc, argv, targets,
                                {{steps, 64.0, bench::Clock::wall, bench::Measure::memory},
                                 {document, 64.0, bench::Clock::wall, bench::Measure::memory}});
}
