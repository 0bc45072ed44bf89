#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program where no screen or no readable last-input file is at hand.
set -u
programm=$1
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }

# Without any display: one clear line and a failure exit, no toolkit abort.
ausgabe=$(cd "$ordner" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programm" 2>&1)
status=$?
pruefe "ohne Anzeige endet mit Fehler" '[ $status -ne 0 ] && [ $status -lt 128 ]'
pruefe "ohne Anzeige eine Zeile" '[ "$(printf "%s\n" "$ausgabe" | wc -l)" -eq 1 ]'
pruefe "ohne Anzeige nennt DISPLAY" '[[ "$ausgabe" == *DISPLAY* ]]'
pruefe "ohne Anzeige Status 1, nicht $status" '[ $status -eq 1 ]'
ohne=$ausgabe

# X named as the platform, but no DISPLAY: the same line and status.
ausgabe=$(cd "$ordner" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$programm" 2>&1)
status=$?
pruefe "QT_QPA_PLATFORM=xcb ohne DISPLAY: Status 1, nicht $status" '[ $status -eq 1 ]'
pruefe "QT_QPA_PLATFORM=xcb ohne DISPLAY: dieselbe Zeile: $ausgabe" '[ "$ausgabe" = "$ohne" ]'

# A Wayland display named whose compositor is gone, and no X: the same kind of line.
ausgabe=$(cd "$ordner" && env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=notenspiegel-fehlt \
    XDG_RUNTIME_DIR="$ordner" "$programm" 2>&1)
status=$?
pruefe "WAYLAND_DISPLAY ohne Compositor: Status 1, nicht $status" '[ $status -eq 1 ]'
pruefe "WAYLAND_DISPLAY ohne Compositor: eine Zeile: $ausgabe" '[ "$(printf "%s\n" "$ausgabe" | wc -l)" -eq 1 ]'
pruefe "WAYLAND_DISPLAY ohne Compositor: nennt ihn: $ausgabe" '[[ "$ausgabe" == *"WAYLAND_DISPLAY=notenspiegel-fehlt"* ]]'
pruefe "WAYLAND_DISPLAY ohne Compositor: dieselbe Zeile wie ohne DISPLAY" '[ "${ausgabe%%(*}" = "${ohne%%(*}" ]'

# A display named, but no X server behind it: the same line and status, no toolkit abort.
nummer=99
while [ -e "/tmp/.X$nummer-lock" ] || [ -e "/tmp/.X11-unix/X$nummer" ]; do nummer=$((nummer + 1)); done
for plattform in "" xcb; do
    ausgabe=$(cd "$ordner" && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${plattform:+QT_QPA_PLATFORM=$plattform} \
        DISPLAY=":$nummer" "$programm" 2>&1)
    status=$?
    wie="DISPLAY=:$nummer ohne Server${plattform:+, QT_QPA_PLATFORM=$plattform}"
    pruefe "$wie: Status 1, nicht $status" '[ $status -eq 1 ]'
    pruefe "$wie: eine Zeile" '[ "$(printf "%s\n" "$ausgabe" | wc -l)" -eq 1 ]'
    pruefe "$wie: nennt DISPLAY=:$nummer: $ausgabe" '[[ "$ausgabe" == *"DISPLAY=:$nummer"* ]]'
    pruefe "$wie: dieselbe Zeile wie ohne DISPLAY" '[ "${ausgabe%%(*}" = "${ohne%%(*}" ]'
done

# Displays that accept the connection and then never say a word: an X server's abstract socket,
# as the real server listens, and a Wayland socket. The start gives up after its time limit
# with the same line instead of hanging.
python3 - "$ordner" <<'PY' &
import os, socket, sys, threading, time
ordner = sys.argv[1]
x = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
for nummer in range(4700, 4800):
    try:
        x.bind("\0/tmp/.X11-unix/X%d" % nummer)
        break
    except OSError:
        pass
w = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
w.bind(os.path.join(ordner, "wayland-stumm"))
offen = []
def annehmen(s):
    while True:
        offen.append(s.accept()[0])
for s in (x, w):
    s.listen(8)
    threading.Thread(target=annehmen, args=(s,), daemon=True).start()
with open(os.path.join(ordner, "stumm.txt.neu"), "w") as f:
    f.write(str(nummer))
os.rename(os.path.join(ordner, "stumm.txt.neu"), os.path.join(ordner, "stumm.txt"))
time.sleep(120)
PY
stumm=$!
trap 'kill $stumm 2>/dev/null; rm -rf "$ordner"' EXIT
for i in $(seq 100); do [ -e "$ordner/stumm.txt" ] && break; sleep 0.1; done
xstumm=$(cat "$ordner/stumm.txt")
for fall in "X|env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$xstumm|DISPLAY=:$xstumm antwortet nicht" \
    "Wayland|env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-stumm|WAYLAND_DISPLAY=wayland-stumm antwortet nicht, DISPLAY ist nicht gesetzt" \
    "beide|env -u QT_QPA_PLATFORM DISPLAY=:$xstumm WAYLAND_DISPLAY=wayland-stumm|WAYLAND_DISPLAY=wayland-stumm antwortet nicht, DISPLAY=:$xstumm antwortet nicht"; do
    IFS='|' read -r name umgebung erwartet <<<"$fall"
    beginn=$(date +%s%N)
    ausgabe=$(cd "$ordner" && timeout -s KILL 30 $umgebung XDG_RUNTIME_DIR="$ordner" "$programm" 2>&1)
    status=$?
    dauer=$((($(date +%s%N) - beginn) / 1000000))
    wie="stumme Anzeige ($name)"
    pruefe "$wie: Status 1, nicht $status" '[ $status -eq 1 ]'
    pruefe "$wie: eine Zeile: $ausgabe" '[ "$(printf "%s\n" "$ausgabe" | wc -l)" -eq 1 ]'
    pruefe "$wie: nennt sie: $ausgabe" '[[ "$ausgabe" == *"($erwartet)." ]]'
    pruefe "$wie: dieselbe Zeile wie ohne DISPLAY" '[ "${ausgabe%%(*}" = "${ohne%%(*}" ]'
    pruefe "$wie: gibt nach der Frist auf, nicht nach $dauer ms" '[ $dauer -ge 1500 ] && [ $dauer -lt 10000 ]'
    echo "$wie: $dauer ms"
done

# An unreadable last-input file: one line on standard output, the form opens all the same.
# Beside it what killed saves left an hour ago (a temporary goes at the start), a save another
# instance writes right now, the launcher's marker and a link of the temporaries' kind (they stay).
mkdir "$ordner/kalvoria.txt"
echo Rest >"$ordner/.notenspiegel-q7w2m0xz"
echo laufend >"$ordner/.notenspiegel-laufend1"
echo Markierung >"$ordner/.notenspiegel-eingerichtet"
echo Ziel >"$ordner/ziel"
ln -s ziel "$ordner/.notenspiegel-verweis1"
touch -h -d '1 hour ago' "$ordner/.notenspiegel-q7w2m0xz" "$ordner/.notenspiegel-eingerichtet" "$ordner/ziel" \
    "$ordner/.notenspiegel-verweis1"
(cd "$ordner" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$ordner" timeout -s TERM 2 "$programm" >"$ordner/aus.txt" 2>"$ordner/err.txt")
status=$?
pruefe "läuft bis zum Ende der Frist (124), Status $status" '[ $status -eq 124 ]'
pruefe "Lesefehler auf stdout: $(cat "$ordner/aus.txt")" '[ "$(cat "$ordner/aus.txt")" = "Lesevorgang nicht erfolgreich." ]'
pruefe "Verzeichnis bleibt" '[ -d "$ordner/kalvoria.txt" ]'
pruefe "Rest eines Speicherns entfernt" '[ ! -e "$ordner/.notenspiegel-q7w2m0xz" ]'
pruefe "laufendes Speichern bleibt" '[ "$(cat "$ordner/.notenspiegel-laufend1")" = laufend ]'
pruefe "Markierung bleibt" '[ "$(cat "$ordner/.notenspiegel-eingerichtet")" = Markierung ]'
pruefe "Verweis bleibt" '[ "$(readlink "$ordner/.notenspiegel-verweis1")" = ziel ] && [ "$(cat "$ordner/ziel")" = Ziel ]'

[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
