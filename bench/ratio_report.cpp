/*
 * Runs the registered benchmarks with default repetitions and keeps each benchmark's per-iteration
 * time on the wall and CPU clocks through a console reporter subclass. Once all benchmarks have
 * finished, the targets are looked up in those records and printed as a table. A ratio target
 * divides the subject's median by the baseline's on one clock and compares the result with
 * maxRatio. A time target compares the subject's median, converted to milliseconds, with a limit.
 * When BENCH_RATIO_FILE is set, each row is also appended, tab-separated, to that file.
 */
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

// A benchmark's time per iteration on one clock: the median over the repetitions when there are
// several, so that one disturbed repetition on a busy machine does not decide a verdict, and the
// standard deviation over them.
struct Timing {
    double median = 0;
    double deviation = -1; // unknown with a single repetition
};

// Prints as the console reporter does and remembers each benchmark's timing on both clocks.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Runs with errors are left out, so a target naming such a benchmark finds no timing
            // and is skipped.
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration) {
                // A single repetition leaves its own time as the median. With several, try_emplace
                // keeps the first repetition's time until the median aggregate overwrites it.
                wall_.try_emplace(name, Timing{run.GetAdjustedRealTime()});
                cpu_.try_emplace(name, Timing{run.GetAdjustedCPUTime()});
            } else if (run.aggregate_name == "median") {
                wall_[name].median = run.GetAdjustedRealTime();
                cpu_[name].median = run.GetAdjustedCPUTime();
            } else if (run.aggregate_name == "stddev") {
                wall_[name].deviation = run.GetAdjustedRealTime();
                cpu_[name].deviation = run.GetAdjustedCPUTime();
            }
            // The unit is needed later to turn medians into milliseconds.
            units_[name] = run.time_unit;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const Timing* timingOf(const std::string& name, Clock clock) const {
        const auto& timings = clock == Clock::wall ? wall_ : cpu_;
        const auto found = timings.find(name);
        return found == timings.end() ? nullptr : &found->second;
    }
    double millisecondsPerUnit(const std::string& name) const {
        // The multiplier is units per second, 1e9 for nanoseconds, so 1e3 / 1e9 gives 1e-6 ms per
        // unit.
        return 1e3 / benchmark::GetTimeUnitMultiplier(units_.at(name));
    }

private:
    std::map<std::string, Timing> wall_;
    std::map<std::string, Timing> cpu_;
    std::map<std::string, benchmark::TimeUnit> units_;
};

// Unless told otherwise, each benchmark runs in several repetitions interleaved with the others
// in random order, so that a subject and its baseline see the same machine.
std::vector<char*> withDefaultRepetitions(int argc, char** argv) {
    // Static, non-const arrays, because argv entries are char* and must stay valid after this
    // function returns.
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> arguments(argv, argv + argc);
    const bool chosen = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        // 23 is the length of "--benchmark_repetitions", so any form of that flag counts as
        // chosen, and then none of the three defaults is added, including interleaving.
        return std::strncmp(argument, "--benchmark_repetitions", 23) == 0;
    });
    if (!chosen) {
        // The defaults are inserted right after argv[0], the program name.
        arguments.insert(arguments.begin() + 1, {repetitions, interleaving, aggregatesOnly});
    }
    // argv conventionally ends in a null pointer; runWithRatios leaves it out of argc.
    arguments.push_back(nullptr);
    return arguments;
}

std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string millisecondsText(double milliseconds) {
    // A value below 1 ms is shown in microseconds: 0.25 ms gives "250 us".
    return milliseconds < 1 ? formatted("%.3g us", milliseconds * 1e3)
                            : formatted("%.3g ms", milliseconds);
}

// One row of the table: printed here and appended to the summary file, tab-separated.
struct Row {
    std::string subject;
    std::string baseline;
    std::string median;
    std::string spread;
    std::string ratio;
    std::string target;
    std::string verdict;
};

class Table {
public:
    Table() {
        // Append mode lets several benchmark programs add lines to one file. When the variable is
        // unset or the open fails, summary_ tests false and rows are only printed.
        if (const char* path = std::getenv("BENCH_RATIO_FILE")) {
            summary_.open(path, std::ios::app);
        }
        // The header is printed when the table is made, so the table must be made after the
        // benchmarks' own output.
        print({"benchmark", "baseline", "median", "spread", "ratio", "target", "verdict"});
    }
    void add(const Row& row) {
        print(row);
        if (summary_) {
            summary_ << row.subject << '\t' << row.baseline << '\t' << row.median << '\t'
                     << row.spread << '\t' << row.ratio << '\t' << row.target << '\t' << row.verdict
                     << '\n';
        }
    }

private:
    static void print(const Row& row) {
        std::printf("%-44s %-44s %10s %7s %6s %9s  %s\n", row.subject.c_str(), row.baseline.c_str(),
                    row.median.c_str(), row.spread.c_str(), row.ratio.c_str(), row.target.c_str(),
                    row.verdict.c_str());
    }

    std::ofstream summary_;
};

std::string medianText(const RecordingReporter& reporter, const std::string& name,
                       const Timing& timing, Measure measure) {
    // A memory benchmark reports kB as microseconds, so its millisecond figure equals megabytes:
    // 1000 kB is 1000 us, which is 1 ms, printed as "1 MB".
    const double milliseconds = timing.median * reporter.millisecondsPerUnit(name);
    return measure == Measure::memory ? formatted("%.3g MB", milliseconds)
                                      : millisecondsText(milliseconds);
}

std::string spreadText(const Timing& timing) {
    // "-" with a single repetition (deviation -1) or a median of zero or below. Otherwise
    // deviation 0.2 on a median of 4 gives "5.0%".
    return timing.deviation < 0 || timing.median <= 0
               ? "-"
               : formatted("%.1f%%", 100 * timing.deviation / timing.median);
}

} // namespace

int runWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets,
                  const std::vector<TimeTarget>& timeTargets) {
    std::vector<char*> arguments = withDefaultRepetitions(argc, argv);
    // The count excludes the trailing null pointer.
    argc = static_cast<int>(arguments.size()) - 1;
    argv = arguments.data();
    // Initialize removes the flags it recognises from argv. Any argument still left after the
    // program name ends the run with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    Table table;
    for (const RatioTarget& target : targets) {
        const Timing* subject = reporter.timingOf(target.subject, target.clock);
        const Timing* baseline = reporter.timingOf(target.baseline, target.clock);
        if (subject == nullptr || baseline == nullptr) {
            continue; // filtered out of this run
        }
        const double ratio = subject->median / baseline->median;
        // A maxRatio of 0 or below marks a context row: its ratio is printed, with no target and
        // no pass or fail.
        const bool context = target.maxRatio <= 0;
        table.add({target.subject, target.baseline,
                   medianText(reporter, target.subject, *subject, target.measure),
                   spreadText(*subject), formatted("%.2f", ratio),
                   context ? "-" : formatted("%.2f", target.maxRatio),
                   context                    ? "context"
                   : ratio <= target.maxRatio ? "meets"
                                              : "MISSES"});
    }
    for (const TimeTarget& target : timeTargets) {
        const Timing* subject = reporter.timingOf(target.subject, target.clock);
        if (subject == nullptr) {
            continue;
        }
        // The comparison is strict. For memory, the millisecond figure is megabytes, which matches
        // a limit given in MB.
        const double milliseconds = subject->median * reporter.millisecondsPerUnit(target.subject);
        const bool memory = target.measure == Measure::memory;
        table.add({target.subject, "-",
                   medianText(reporter, target.subject, *subject, target.measure),
                   spreadText(*subject), "-",
                   "< " + (memory ? formatted("%.3g MB", target.maxMilliseconds)
                                  : millisecondsText(target.maxMilliseconds)),
                   milliseconds < target.maxMilliseconds ? "meets" : "MISSES"});
    }
    return 0;
}

} // namespace bench
