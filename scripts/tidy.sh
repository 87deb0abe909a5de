#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the project's own sources, using the compile
# commands of a configured build folder: tidy.sh <build folder>. The program's code (engine/,
# files/, app/) gets every check; the tests, the benchmarks and the fuzzers get the check that
# keeps functions short, for each of their sources the build folder compiles (fuzz/ only in a
# fuzzer build). Fails on any finding.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/${1:-build}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Sources of the given git pathspecs that the build folder's compile database holds.
compiled() {
    (cd "$root" && git ls-files "$@") | sed "s|^|$root/|" | while read -r file; do
        if grep -qF "\"file\": \"$file\"" "$build/compile_commands.json"; then
            echo "$file"
        fi
    done
}

status=0
compiled 'engine/*.cpp' 'files/*.cpp' 'app/*.cpp' |
    xargs -P "$(nproc)" -n 4 clang-tidy --quiet -p "$build" >"$log" 2>&1 || status=$?
compiled 'tests/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp' |
    xargs -P "$(nproc)" -n 4 clang-tidy --quiet -p "$build" \
        --checks='-*,readability-function-size' >>"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log" || true
# clang-tidy reports a configuration it cannot read and then goes on with its defaults, exiting 0.
if grep -q '^Error parsing' "$log"; then
    status=1
fi
exit "$status"
