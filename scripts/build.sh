#!/usr/bin/env bash
# Configures and builds one build folder: build.sh <folder> [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=$1
shift
cmake -S "$root" -B "$root/$folder" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$root/$folder" --parallel "$(nproc)"
