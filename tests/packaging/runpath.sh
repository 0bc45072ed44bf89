#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The build tree's binaries search no library in an empty or relative folder: an empty entry of
# RUNPATH means the current folder, which is the teacher's working folder.
# Usage: runpath.sh PROGRAMM...
set -u
fehler=0
for programm in "$@"; do
    abschnitt=$(readelf -d "$programm") || { echo "FEHLER: readelf -d $programm"; fehler=1; continue; }
    pfade=$(sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p' <<<"$abschnitt")
    if [ -n "$pfade" ] && { [[ $pfade == *::* || $pfade == :* || $pfade == *: ]] || tr ':' '\n' <<<"$pfade" | grep -qv '^/'; }; then
        echo "FEHLER: $programm: RUNPATH mit leeren oder relativen Einträgen: [$pfade]"
        fehler=1
    fi
done
[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
