#!/usr/bin/env bash
# The real program driven with real key presses: two charts from one form, the form closed
# first, and the process ending with status 0 once the last chart is closed.
set -u
programm=$1
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "braucht DISPLAY mit Fenstermanager und xdotool"
    exit 77
fi
ordner=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$ordner"' EXIT
fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }

# Waits until COMMAND prints N lines (or times out after 10 s).
warte_auf() {
    local n=$1; shift
    local i
    for i in $(seq 100); do
        [ "$("$@" 2>/dev/null | wc -l)" -eq "$n" ] && return 0
        sleep 0.1
    done
    return 1
}
formular() { xdotool search --onlyvisible --name '^LEK / Klassenarbeit / Klausur$'; }
diagramme() { xdotool search --onlyvisible --name '^Notenspiegel$'; }
schliesse() { xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4; }

printf '2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n27\n2\nMathematik\n12.03.2024\n0\n1.0\nlogo.gif' >"$ordner/kalvoria.txt"
cd "$ordner"
"$programm" >"$ordner/aus.txt" 2>&1 &
pid=$!

pruefe "Formular erscheint" 'warte_auf 1 formular'
form=$(formular)
xdotool windowactivate --sync "$form"
for i in $(seq 17); do xdotool key Tab; done
xdotool key space
pruefe "erstes Diagramm" 'warte_auf 1 diagramme'
xdotool windowactivate --sync "$form" key space
pruefe "zweites Diagramm" 'warte_auf 2 diagramme'
pruefe "Eingaben gespeichert" '[ "$(cat kalvoria.txt)" = "$(printf "2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n27\n2\nMathematik\n12.03.2024\n0\n1.0\nlogo.gif")" ]'

schliesse "$form"
pruefe "Formular geschlossen" 'warte_auf 0 formular'
pruefe "beide Diagramme bleiben" 'warte_auf 2 diagramme'
pruefe "Programm läuft weiter" 'kill -0 $pid'

for fenster in $(diagramme); do
    schliesse "$fenster"
    sleep 0.3
done
for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
pruefe "Programm endet mit dem letzten Fenster" '! kill -0 $pid 2>/dev/null'
wait "$pid"
status=$?
pid=""
pruefe "Status 0 (war $status)" '[ $status -eq 0 ]'
if [ $fehler -ne 0 ]; then cat "$ordner/aus.txt"; fi

[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
