#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace bench {
namespace {

// Prints as the console reporter does and remembers each benchmark's time per iteration.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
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

} // namespace

int runWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets) {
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
        const char* verdict = ratio <= target.maxRatio ? "meets" : "MISSES";
        std::printf("%-44s %-44s %7.2f %7.2f  %s\n", target.subject.c_str(),
                    target.baseline.c_str(), ratio, target.maxRatio, verdict);
        if (summary) {
            summary << target.subject << '\t' << target.baseline << '\t' << ratio << '\t'
                    << target.maxRatio << '\t' << verdict << '\n';
        }
    }
    return 0;
}

} // namespace bench
