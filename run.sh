#!/usr/bin/env bash
# Installs what is missing, builds the program in build/ and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Checked first: without a display nothing built here could be shown.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open." >&2
    echo "Start it under a virtual display: xvfb-run -a -s '-screen 0 1024x768x24' $0" >&2
    echo "(xvfb-run comes with the Debian package xvfb: sudo apt-get install xvfb)" >&2
    exit 1
fi

"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" build
exec "$root/build/app/gauss-jordan" "$@"
