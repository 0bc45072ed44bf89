#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a teacher downloads, made from the Windows program folder: the portable ZIP of that folder,
# and the installer, which adds the start-menu launcher beside the program.
# Usage: verteilen.sh BAUORDNER PROGRAMMORDNER VERSION ZIP SETUP
set -euo pipefail
bau=$(realpath "$1") ordner=$(realpath "$2") version=$3 zip=$4 setup=$5
hier=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
quelle=$(cd "$hier/../.." && pwd)
arbeit="$bau/verteilen"
rm -rf "$arbeit" "$zip" "$setup"
mkdir -p "$arbeit"

# Unpacked anywhere, the folder is its own working folder: the template and logo lie beside
# the program.
(cd "$(dirname "$ordner")" && find "$(basename "$ordner")" -print | LC_ALL=C sort | zip -q -X -9 "$zip" -@)

# The launcher goes only into the installation: the ZIP's folder is the working folder itself.
cp "$bau/notenspiegel-starten.exe" "$arbeit/"
x86_64-w64-mingw32-strip --strip-unneeded "$arbeit/notenspiegel-starten.exe"

# The uninstaller removes what the installer put there and nothing else.
{
    echo '!macro PROGRAMMDATEIEN_ENTFERNEN'
    (cd "$ordner" && find . -type f | LC_ALL=C sort) | while read -r datei; do
        printf '    Delete "$INSTDIR\\%s"\n' "$(sed -e 's|^\./||' -e 's|/|\\|g' <<<"$datei")"
    done
    (cd "$ordner" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r unter; do
        printf '    RMDir "$INSTDIR\\%s"\n' "$(sed -e 's|^\./||' -e 's|/|\\|g' <<<"$unter")"
    done
    echo '!macroend'
} >"$arbeit/dateien.nsh"

# The picture beside the welcome and the last page: the program's icon instead of NSIS's own.
rsvg-convert -w 128 -h 128 -o "$arbeit/icon.png" "$quelle/assets/notenspiegel.svg"
convert -size 164x314 xc:white "$arbeit/icon.png" -geometry +18+72 -composite -type TrueColor \
    BMP3:"$arbeit/seite.bmp"

makensis -V2 -NOCD -DVERSION="$version" -DORDNER="$ordner" -DSTARTER="$arbeit/notenspiegel-starten.exe" \
    -DICON="$bau/packaging/windows/notenspiegel.ico" -DSEITENBILD="$arbeit/seite.bmp" \
    -DDATEIEN="$arbeit/dateien.nsh" -DAUSGABE="$setup" \
    "$hier/notenspiegel.nsi" >"$arbeit/makensis.log" 2>&1 || {
    cat "$arbeit/makensis.log" >&2
    exit 1
}
