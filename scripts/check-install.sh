#!/usr/bin/env bash
# Checks what installing puts on a machine, from a built folder: check-install.sh <build folder>.
# The desktop entry must validate; `cmake --install` into a scratch prefix must place every file;
# the Debian package from `cpack -G DEB` must hold the same files and depend only on runtime
# packages, the window's fonts among them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/${1:-build}

fail() {
    echo "check-install: $*" >&2
    exit 1
}

files=(
    bin/gauss-jordan
    share/applications/gauss-jordan.desktop
    share/icons/hicolor/scalable/apps/gauss-jordan.svg
    share/icons/hicolor/48x48/apps/gauss-jordan.png
    share/icons/hicolor/256x256/apps/gauss-jordan.png
)

# Width and height from a PNG's header, as "W H".
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ printf "%d %d\n", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

echo "-- desktop entry"
desktop-file-validate "$root/app/desktop/gauss-jordan.desktop"

echo "-- cmake --install into a scratch prefix"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in "${files[@]}"; do
    [[ -f $prefix/$file ]] || fail "not installed: $file"
done
[[ -x $prefix/bin/gauss-jordan ]] || fail "bin/gauss-jordan is not executable"
desktop-file-validate "$prefix/share/applications/gauss-jordan.desktop"
for size in 48 256; do
    got=$(png_size "$prefix/share/icons/hicolor/${size}x${size}/apps/gauss-jordan.png")
    [[ $got == "$size $size" ]] || fail "the ${size}x${size} icon is $got pixels"
done

echo "-- cpack -G DEB"
rm -f "$build"/gauss-jordan_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/gauss-jordan_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one package in $build, found: ${debs[*]}"
deb=${debs[0]}
echo "$(basename "$deb")"

listing=$(dpkg-deb -c "$deb")
for file in "${files[@]}"; do
    grep -qE " \./usr/$file\$" <<<"$listing" || fail "not in the package: /usr/$file"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# One package name per line: alternatives split, version constraints dropped.
names=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*\)//; s/[[:space:]]//g' | grep -v '^$')
if grep -E -- '-dev$' <<<"$names"; then
    fail "the package depends on a development package"
fi
for needed in fonts-dejavu-core fonts-dejavu-extra libqt6widgets6; do
    grep -qx -- "$needed" <<<"$names" || fail "Depends lacks $needed"
done
echo "install and package: all files present, Depends is runtime only"
