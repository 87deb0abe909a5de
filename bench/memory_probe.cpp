/*
 * Measures peak resident memory in a child run of this same executable. runProbe starts it with
 * the probe flag and reads one number from its output. In the child, memoryProbeAsked recognises
 * the flag; calling restartPeakResidentSize before the work and peakResidentKilobytes after it
 * makes the peak that of the work alone. reportProbe prints that peak. measurePeakMemory turns
 * each reported size into the iteration's manual time.
 */
#include "memory_probe.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {
namespace {

constexpr const char* probeFlag = "--memory-probe=";

long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::size_t length = std::strlen(field);
    for (std::string line; std::getline(status, line);) {
        // A line such as "VmHWM:   1234 kB" matches. stol skips the spaces and stops at " kB",
        // giving 1234. A missing file or field gives -1.
        if (line.compare(0, length, field) == 0) {
            return std::stol(line.substr(length));
        }
    }
    return -1;
}

} // namespace

const char* memoryProbeAsked(int argc, char** argv) {
    const std::size_t length = std::strlen(probeFlag);
    // Only argv[1] is checked; "--memory-probe=load" yields "load".
    return argc > 1 && std::strncmp(argv[1], probeFlag, length) == 0 ? argv[1] + length : nullptr;
}

long peakResidentKilobytes() {
    return statusKilobytes("VmHWM:");
}

long restartPeakResidentSize() {
    std::ofstream("/proc/self/clear_refs") << "5"; // VmHWM := VmRSS
    return statusKilobytes("VmRSS:");
}

int reportProbe(long kilobytes) {
    std::printf("%ld\n", kilobytes);
    return 0;
}

ProbeRun runProbe(const char* what) {
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' " + probeFlag + what;
    ProbeRun run;
    const auto start = std::chrono::steady_clock::now();
    FILE* probe = popen(command.c_str(), "r");
    if (probe == nullptr) {
        return run;
    }
    if (std::fscanf(probe, "%ld", &run.kilobytes) != 1) {
        run.kilobytes = -1;
    }
    // A nonzero exit status fails the run even when a number was read.
    if (pclose(probe) != 0) {
        run.kilobytes = -1;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

void measurePeakMemory(benchmark::State& state, const char* what) {
    long kilobytes = 0;
    for (auto _ : state) {
        kilobytes = runProbe(what).kilobytes;
        if (kilobytes <= 0) {
            state.SkipWithError("the memory probe failed");
            return;
        }
        // kB × 1e-6 seconds makes one kilobyte one microsecond.
        state.SetIterationTime(static_cast<double>(kilobytes) * 1e-6);
    }
    state.counters["peak_kB"] = static_cast<double>(kilobytes);
}

} // namespace bench
