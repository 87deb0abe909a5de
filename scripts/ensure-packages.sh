#!/usr/bin/env bash
# Installs whichever packages of the given lists are missing: ensure-packages.sh [list...], each
# list a file name in scripts/ or a path with a "/", packages.txt when none is given. When all
# are present it touches neither apt nor the network, so a second run is quick and works offline.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

lists=("$@")
((${#lists[@]} == 0)) && lists=(packages.txt)

missing=()
for list in "${lists[@]}"; do
    [[ "$list" == */* ]] || list=$here/$list
    while read -r package; do
        [[ -z "$package" || "$package" == \#* ]] && continue
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [[ "$status" == "install ok installed" ]] || missing+=("$package")
    done <"$list"
done

((${#missing[@]} == 0)) && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || {
        echo "Run as root or install sudo: these packages are missing: ${missing[*]}" >&2
        exit 1
    }
    as_root=(sudo)
fi
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
