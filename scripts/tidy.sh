#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the project's own sources, using the compile
# commands of a configured build folder: tidy.sh <build folder>. Fails on any finding.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/${1:-build}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

status=0
(cd "$root" && git ls-files 'engine/*.cpp' 'files/*.cpp' 'app/*.cpp' 'app/vcl/*.cpp') |
    sed "s|^|$root/|" |
    xargs -P "$(nproc)" -n 4 clang-tidy --quiet -p "$build" >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log" || true
# clang-tidy reports a configuration it cannot read and then goes on with its defaults, exiting 0.
if grep -q '^Error parsing' "$log"; then
    status=1
fi
exit "$status"
