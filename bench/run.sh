#!/usr/bin/env bash
# Builds the benchmarks in Release (in build/, as ./run.sh and ./test.sh do), runs every
# benchmark program and prints one table: each target beside its baseline, the ratio of their
# times, the target ratio and whether it is met. Arguments go to every benchmark program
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
    printf 'benchmark\tbaseline\tratio\ttarget\tverdict\n'
    awk -F'\t' '{ printf "%s\t%s\t%.2f\t%s\t%s\n", $1, $2, $3, $4, $5 }' "$ratios"
} | column -t -s $'\t'
