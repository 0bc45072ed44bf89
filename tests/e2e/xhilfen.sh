# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts that drive the real program on an X display.

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "braucht DISPLAY mit Fenstermanager und xdotool"
    exit 77
fi

fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }

# Waits until COMMAND prints N lines (or gives up after 15 s).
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

# From the form's first field round to "Anzeige" and pressed: a chart of what the form holds.
zeige_diagramm() {
    xdotool windowactivate --sync "$1"
    sleep 0.5
    local i
    for i in $(seq 17); do xdotool key Tab; done
    xdotool key space
}

# Saves from the first chart window and waits up to 10 s for the PDF at PFAD to have bytes.
speichere_und_warte() {
    xdotool windowactivate --sync "$(diagramme | head -1)" key --clearmodifiers ctrl+s
    local i
    for i in $(seq 100); do [ -s "$1" ] && break; sleep 0.1; done
}

# Starts the program in a new folder with the worked example as its last inputs and puts
# the keyboard focus on "Anzeige"; sets ordner, pid and form.
starte_mit_beispiel() {
    ordner=$(mktemp -d)
    pid=""
    trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$ordner"' EXIT
    printf '2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n27\n2\nMathematik\n12.03.2024\n0\n1.0\nlogo.gif' >"$ordner/kalvoria.txt"
    cd "$ordner" || exit 1
    "$1" >"$ordner/aus.txt" 2>&1 &
    pid=$!
    pruefe "Formular erscheint" 'warte_auf 1 formular'
    form=$(formular)
    xdotool windowactivate --sync "$form"
    local i
    for i in $(seq 17); do xdotool key Tab; done
}

# Waits for the program to end after its last window and checks its status is 0.
pruefe_ende() {
    local i
    for i in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    pruefe "Programm endet mit dem letzten Fenster" '! kill -0 $pid 2>/dev/null'
    wait "$pid"
    local status=$?
    pid=""
    pruefe "Status 0 (war $status)" '[ $status -eq 0 ]'
    [ $fehler -ne 0 ] && cat "$ordner/aus.txt"
    [ $fehler -eq 0 ] && echo "1 passed, 0 failed"
    exit $fehler
}
