#pragma once

// Every speed target is a ratio to a baseline measured in the same run. A benchmark program
// registers its benchmarks as usual and hands its targets to runWithRatios, which runs them,
// prints the ratios and, when BENCH_RATIO_FILE names a file, appends one line per target to it
// for bench/run.sh's summary table.

#include <string>
#include <vector>

namespace bench {

struct RatioTarget {
    std::string subject;  // benchmark name, as Google Benchmark prints it
    std::string baseline; // the benchmark it is measured against
    // subject time / baseline time must not exceed this; 0 for a row shown only for context
    double maxRatio;
};

int runWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets);

} // namespace bench
