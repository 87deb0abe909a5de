#!/usr/bin/env bash
# Installs what is missing, builds the program in build/ and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" build

program="$root/build/app/gauss-jordan"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found; start it under a virtual one: xvfb-run -s '-screen 0 1024x768x24' $program"
    exit 1
fi
exec "$program" "$@"
