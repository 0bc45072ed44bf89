#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The set-up scripts: scripts/run says that no display is there before it installs or builds
# anything, and every apt-get that installs waits for a lock held by another apt.
# Usage: skripte.sh QUELLORDNER
set -u
quelle=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }

# A copy of the scripts without sources: a build would fail with cmake's own words.
mkdir -p "$tmp/baum/scripts"
cp "$quelle/scripts/run" "$quelle/scripts/pakete.sh" "$tmp/baum/scripts/"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$tmp/baum/scripts/run" >"$tmp/aus.txt" 2>"$tmp/fehler.txt"
status=$?
pruefe "ohne Anzeige endet scripts/run mit 1 (war $status)" '[ $status -eq 1 ]'
pruefe "die Meldung ist die einzige Ausgabe: $(cat "$tmp/aus.txt" "$tmp/fehler.txt")" \
    '[ ! -s "$tmp/aus.txt" ] && [ "$(cat "$tmp/fehler.txt")" = "Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt): Notenspiegel braucht einen Desktop." ]'
pruefe "nichts gebaut" '[ ! -e "$tmp/baum/build" ]'

# Every apt-get that changes the system, in every script, waits for the lock.
ohne=$(grep -n -E 'apt-get[^|;&]*\b(install|update|build-dep)\b' "$quelle"/scripts/* \
    | grep -v -E ':[0-9]+:\s*(#|echo)' | grep -v -- '-o DPkg::Lock::Timeout=' || true)
pruefe "apt-get ohne Wartezeit auf die Sperre: $ohne" '[ -z "$ohne" ]'
[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
