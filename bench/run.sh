#!/usr/bin/env bash
# Builds the benchmarks in Release (in build/, as ./run.sh and ./test.sh do), runs every
# benchmark program and prints one table: each target's median time and spread (standard
# deviation over the repetitions), its ratio to its baseline or its limit, and whether it is met.
# Exits non-zero when a target is missed. Arguments go to every benchmark program
# (e.g. --benchmark_min_time=1).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" build -DGJ_BUILD_BENCHMARKS=ON

ratios=$(mktemp)
logs=$(mktemp -d)
trap 'rm -rf "$ratios" "$logs"' EXIT

mapfile -t programs < <(find "$root/build/bench" -type f -executable -name '*_bench' | sort)
for program in "${programs[@]}"; do
    name=$(basename "$program")
    echo "running $name ..." >&2
    BENCH_RATIO_FILE=$ratios QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
        "$program" "$@" >"$logs/$name.log" 2>&1 || {
        echo "$name failed; its output:" >&2
        cat "$logs/$name.log" >&2
        exit 1
    }
done

{
    printf 'benchmark\tbaseline\tmedian\tspread\tratio\ttarget\tverdict\n'
    cat "$ratios"
} | column -t -s $'\t'

missed=$(awk -F'\t' '$7 == "MISSES"' "$ratios" | wc -l)
if [ "$missed" -ne 0 ]; then
    echo "$missed target(s) missed" >&2
    exit 1
fi
