#!/usr/bin/env bash
# Builds the fuzzers in their own clang build folder and runs each one for a bounded time,
# starting from its seeds in fuzz/corpus/<name>/:
#
#   fuzz/run.sh [seconds per fuzzer]      (default 30)
#
# GJ_FUZZ_BUILD overrides the build folder (default: build-fuzz in the project root). New inputs
# found go to a temporary folder, so the committed seeds stay as they are. A crash, a hang
# (10 s for one input), a sanitizer report or a violated property fails the script, and
# libFuzzer leaves the input that caused it in the current folder as crash-*, timeout-* or leak-*.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-30}
build=${GJ_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGJ_BUILD_FUZZERS=ON -DGJ_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzzers --parallel "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

for seeds in "$root"/fuzz/corpus/*/; do
    name=$(basename "$seeds")
    program=$build/fuzz/${name}_fuzzer
    if [[ ! -x "$program" ]]; then
        echo "fuzz/corpus/$name has no fuzzer ${name}_fuzzer" >&2
        exit 1
    fi
    mkdir -p "$work/$name"
    echo "== $name: $seconds s"
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "$work/$name" "$seeds"
done
