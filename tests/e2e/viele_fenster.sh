#!/usr/bin/env bash
# 30 accepted presses of "Anzeige" in a row, then the form closed first and the 30 charts
# closed in random order: the process ends with status 0 and its peak memory stays bounded.
set -u
programm=$1
grenze_mib=${2:-400}
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "braucht DISPLAY mit Fenstermanager und xdotool"
    exit 77
fi
ordner=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$ordner"' EXIT
fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }
warte_auf() {
    local n=$1; shift
    local i
    for i in $(seq 150); do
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
for n in $(seq 30); do
    xdotool windowactivate --sync "$form" key space
    warte_auf "$n" diagramme || { echo "FEHLER: nach $n Drücken nicht $n Diagramme"; fehler=1; break; }
done
hoechst=$(awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$pid/status")
echo "Speicher mit 30 Diagrammen: höchstens $hoechst MiB (Grenze $grenze_mib MiB)"
pruefe "Speicher unter $grenze_mib MiB" '[ "$hoechst" -lt "$grenze_mib" ]'

schliesse "$form"
pruefe "Formular geschlossen" 'warte_auf 0 formular'
for fenster in $(diagramme | shuf); do
    schliesse "$fenster"
done
for i in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
pruefe "Programm endet mit dem letzten Fenster" '! kill -0 $pid 2>/dev/null'
wait "$pid"
status=$?
pid=""
pruefe "Status 0 (war $status)" '[ $status -eq 0 ]'
[ $fehler -ne 0 ] && cat "$ordner/aus.txt"
[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
