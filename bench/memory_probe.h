#pragma once

// The peak memory of some work, measured in a process of its own so that nothing the benchmark
// program did before counts: the program runs itself again with --memory-probe=<what> as its
// first argument, that probe does the work and prints a size in kB, and the benchmark reports
// those kB as manual time, one kilobyte to the microsecond (Measure::memory), so that the ratio
// table compares them like times. The program's main hands the probe's part to its own code;
// this file holds both ends of the exchange.

#include <benchmark/benchmark.h>

namespace bench {

// What this run is to probe when the program was started as a probe, or nullptr.
const char* memoryProbeAsked(int argc, char** argv);

// In a probe: the peak resident size so far (VmHWM), in kB; -1 if unknown.
long peakResidentKilobytes();
// In a probe: lowers the peak resident size to the current one, so that from here on the peak is
// that of what follows; gives the current resident size (VmRSS) in kB.
long restartPeakResidentSize();
// In a probe: hands kilobytes to the benchmark that started it; gives the probe's exit status.
int reportProbe(long kilobytes);

struct ProbeRun {
    long kilobytes = -1; // what the probe reported; -1 when it failed
    double seconds = 0;  // from its launch to its exit
};

// Runs this program again as the probe of what, and waits for it.
ProbeRun runProbe(const char* what);

// A benchmark's body: every iteration runs the probe of what and takes its kB as the iteration's
// manual time; the counter peak_kB shows the last. A failed probe ends the benchmark with an
// error.
void measurePeakMemory(benchmark::State& state, const char* what);

} // namespace bench
