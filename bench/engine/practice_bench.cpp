// The practice of the elimination, in thread CPU time:
//
// - reading one typical row operation typed by a student, as the practice's operation line reads
//   it on every Enter: an addition of a multiple, a swap and a scaling by a fraction, each within
//   a limit of one microsecond;
// - applying one operation to a 20 x 20 system of each sheet kind and writing the matrix after
//   it in the text form, with the operation over its arrow as the practice's record writes it
//   (PracticeApplyWrite), within twice the time of writing that same matrix alone in the steps'
//   text form, a document with that one matrix (WriteMatrixAsSteps). Both rotate through several
//   systems; the operation clears the first entry of R2 with R1, so its factor is a fraction of
//   two of the typed values, as a student's first operation is.

#include "bench_sheets.h"
#include "engine/practice/operation_notation.h"
#include "engine/practice/operation_reader.h"
#include "engine/practice/practice_record.h"
#include "engine/practice/row_operation.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/value_text.h"
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

void ReadOperation(benchmark::State& state, const char* text) {
    if (engine::practice::readOperations(text, 3).operations.size() != 1) {
        throw std::logic_error(std::string("not one operation: ") + text);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::practice::readOperations(text, 3));
    }
}

BENCHMARK_CAPTURE(ReadOperation, addMultiple, "R2 -> R2 - 3R1");
BENCHMARK_CAPTURE(ReadOperation, swap, "R1 <-> R3");
BENCHMARK_CAPTURE(ReadOperation, scaleByHalf, "R1 -> (1/2)R1");

constexpr int size = 20;

// The start of a practice of each system of the kind, as the practice window reads the sheet.
std::vector<engine::steps::MatrixSnapshot> startsOf(bench::SheetKind kind) {
    std::vector<engine::steps::MatrixSnapshot> starts;
    for (const bench::SheetTexts& sheet : bench::sheetsOf(kind, size)) {
        engine::EquationModel model;
        model.numRows = size;
        model.numCols = size;
        model.matrix = bench::valuesOf(sheet);
        starts.push_back(engine::practice::startPractice(model).start);
    }
    return starts;
}

// R2 → R2 − (a21/a11)·R1, which makes the first entry of R2 zero.
engine::practice::RowOperation firstClearingOf(const engine::steps::MatrixSnapshot& matrix) {
    engine::practice::RowOperation operation = engine::practice::replacementOf(
        1, engine::Rational{1}, 0, -(matrix.entry(1, 0) / matrix.entry(0, 0)));
    if (!(engine::practice::applied(matrix, operation).entry(1, 0) == engine::Rational{0})) {
        throw std::logic_error("the operation does not clear the first entry of R2");
    }
    return operation;
}

// A document of one matrix, with the operations over its arrow, its values shown as fractions.
engine::steps::StepsDocument oneMatrixDocument(const engine::steps::MatrixSnapshot& matrix,
                                               std::vector<engine::steps::Formula> over) {
    auto rows = std::make_shared<std::deque<engine::steps::ShownRow>>();
    engine::steps::MatrixBlock block{std::move(over), {}, 1};
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        engine::steps::ShownRow& row = rows->emplace_back();
        for (std::size_t j = 0; j < matrix.columnCount(); ++j) {
            row.push_back(
                engine::steps::showValue(matrix.entry(i, j), engine::steps::ValueStyle::fractions));
        }
        block.rows.push_back(&row);
    }
    engine::steps::StepsDocument document;
    document.blocks.emplace_back(std::move(block));
    document.rows = std::move(rows);
    return document;
}

void PracticeApplyWrite(benchmark::State& state, bench::SheetKind kind) {
    const std::vector<engine::steps::MatrixSnapshot> starts = startsOf(kind);
    std::vector<engine::practice::RowOperation> operations;
    operations.reserve(starts.size());
    for (const engine::steps::MatrixSnapshot& start : starts) {
        operations.push_back(firstClearingOf(start));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const engine::practice::RowOperation& operation = operations[next];
        const engine::steps::MatrixSnapshot after =
            engine::practice::applied(starts[next], operation);
        next = (next + 1) % starts.size();
        const std::string written = engine::steps::writeSteps(
            oneMatrixDocument(after, {engine::practice::operationFormula(
                                         operation, engine::steps::Notation::targetFirst)}),
            engine::steps::StepsForm::text);
        benchmark::DoNotOptimize(written.data());
    }
}

// The baseline: the same matrices after the operation, made beforehand, each written alone.
void WriteMatrixAsSteps(benchmark::State& state, bench::SheetKind kind) {
    std::vector<engine::steps::MatrixSnapshot> afters;
    for (const engine::steps::MatrixSnapshot& start : startsOf(kind)) {
        afters.push_back(engine::practice::applied(start, firstClearingOf(start)));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string written = engine::steps::writeSteps(oneMatrixDocument(afters[next], {}),
                                                              engine::steps::StepsForm::text);
        next = (next + 1) % afters.size();
        benchmark::DoNotOptimize(written.data());
    }
}

void registerPerKind() {
    for (const bench::SheetKind kind : bench::sheetKinds) {
        const std::string suffix = std::string("/") + bench::nameOf(kind);
        benchmark::RegisterBenchmark(("PracticeApplyWrite" + suffix).c_str(), PracticeApplyWrite,
                                     kind);
        benchmark::RegisterBenchmark(("WriteMatrixAsSteps" + suffix).c_str(), WriteMatrixAsSteps,
                                     kind);
    }
}

std::vector<bench::RatioTarget> perKindTargets() {
    std::vector<bench::RatioTarget> targets;
    for (const bench::SheetKind kind : bench::sheetKinds) {
        const std::string suffix = std::string("/") + bench::nameOf(kind);
        targets.push_back({"PracticeApplyWrite" + suffix, "WriteMatrixAsSteps" + suffix, 2.0,
                           bench::Clock::threadCpu});
    }
    return targets;
}

} // namespace

int main(int argc, char** argv) {
    constexpr double microsecond = 1e-3; // in milliseconds
    registerPerKind();
    return bench::runWithRatios(
        argc, argv, perKindTargets(),
        {
            {"ReadOperation/addMultiple", microsecond, bench::Clock::threadCpu},
            {"ReadOperation/swap", microsecond, bench::Clock::threadCpu},
            {"ReadOperation/scaleByHalf", microsecond, bench::Clock::threadCpu},
        });
}
