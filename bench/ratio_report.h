#pragma once

// Every speed target is a ratio to a baseline measured in the same run, or a limit on a median
// time. A benchmark program registers its benchmarks as usual and hands its targets to
// runWithRatios, which runs them, prints each target's median, spread, ratio and verdict and,
// when BENCH_RATIO_FILE names a file, appends one line per target to it for bench/run.sh's
// summary table.

#include <string>
#include <vector>

namespace bench {

enum class Clock {
    wall,      // real time, or the time that a benchmark measures itself (UseManualTime)
    threadCpu, // CPU time of the benchmark's thread: what the work costs, whatever else runs
};

// What a benchmark's time stands for. A memory benchmark reports its peak in kilobytes as manual
// time, one kilobyte to the microsecond, so its ratios come out the same and only the printed
// median needs the other unit.
enum class Measure { time, memory };

struct RatioTarget {
    std::string subject;  // benchmark name, as Google Benchmark prints it
    std::string baseline; // the benchmark it is measured against
    // subject time / baseline time must not exceed this; 0 for a row shown only for context
    double maxRatio;
    Clock clock = Clock::wall;
    Measure measure = Measure::time;
};

struct TimeTarget {
    std::string subject;
    // The subject's median must stay below this; for a memory benchmark, megabytes.
    double maxMilliseconds;
    Clock clock = Clock::wall;
    Measure measure = Measure::time;
};

int runWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets,
                  const std::vector<TimeTarget>& timeTargets = {});

} // namespace bench
