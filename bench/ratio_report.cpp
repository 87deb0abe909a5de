#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

namespace bench {
namespace {

// Prints as the console reporter does and remembers each benchmark's time per iteration: the
// median over the repetitions when there are several, so that one disturbed repetition on a
// busy machine does not decide a verdict.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            if (run.run_type == Run::RT_Iteration) {
                times_.try_emplace(run.run_name.str(), run.GetAdjustedRealTime());
            } else if (run.aggregate_name == "median") {
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const double* timeOf(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, double> times_;
};

// Unless told otherwise, each benchmark runs in several repetitions interleaved with the others
// in random order, so that a subject and its baseline see the same machine.
std::vector<char*> withDefaultRepetitions(int argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> arguments(argv, argv + argc);
    const bool chosen = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::strncmp(argument, "--benchmark_repetitions", 23) == 0;
    });
    if (!chosen) {
        arguments.insert(arguments.begin() + 1, {repetitions, interleaving, aggregatesOnly});
    }
    arguments.push_back(nullptr);
    return arguments;
}

} // namespace

int runWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets) {
    std::vector<char*> arguments = withDefaultRepetitions(argc, argv);
    argc = static_cast<int>(arguments.size()) - 1;
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::ofstream summary;
    if (const char* path = std::getenv("BENCH_RATIO_FILE")) {
        summary.open(path, std::ios::app);
    }
    std::printf("\n%-44s %-44s %7s %7s  %s\n", "benchmark", "baseline", "ratio", "target",
                "verdict");
    for (const RatioTarget& target : targets) {
        const double* subject = reporter.timeOf(target.subject);
        const double* baseline = reporter.timeOf(target.baseline);
        if (subject == nullptr || baseline == nullptr) {
            continue; // filtered out of this run
        }
        const double ratio = *subject / *baseline;
        const bool context = target.maxRatio <= 0;
        const char* verdict = context ? "context" : ratio <= target.maxRatio ? "meets" : "MISSES";
        const std::string limit = context ? "-" : std::to_string(target.maxRatio).substr(0, 4);
        std::printf("%-44s %-44s %7.2f %7s  %s\n", target.subject.c_str(), target.baseline.c_str(),
                    ratio, limit.c_str(), verdict);
        if (summary) {
            summary << target.subject << '\t' << target.baseline << '\t' << ratio << '\t' << limit
                    << '\t' << verdict << '\n';
        }
    }
    return 0;
}

} // namespace bench
