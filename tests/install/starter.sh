#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed launcher notenspiegel-starten in a fresh home with a German desktop's documents
# folder: first and second start, the teacher's own files kept, a deleted logo left deleted,
# and every failure told (a message box on a display, standard error without one) with nothing
# created and an exit status other than 0.
# Usage: starter.sh PREFIX QUELLORDNER
set -u
prefix=$1 quelle=$2
tmp=$(mktemp -d)
chmod 755 "$tmp"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER (Starter): $1"; fehler=1; fi; }
starter="$prefix/bin/notenspiegel-starten"
programm=$(readlink -f "$prefix/bin/notenspiegel")
anzeige=${DISPLAY:-}

mkdir -m 700 "$tmp/laufzeit"
export XDG_RUNTIME_DIR="$tmp/laufzeit"
unset XDG_CONFIG_HOME XDG_DOCUMENTS_DIR
# A fresh home whose documents folder is ~/Dokumente, as a German desktop names it.
neues_heim() {
    export HOME="$tmp/heim$1"
    mkdir -p "$HOME/.config"
    echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumente"' >"$HOME/.config/user-dirs.dirs"
    ordner="$HOME/Dokumente/Notenspiegel"
}
inhalt() { (cd "$HOME" && find . | sort); }
# With a display the toolkit may keep its caches in the home folder; the documents folder is
# what the launcher must leave alone.
dokumente() { (cd "$HOME" && find Dokumente 2>/dev/null | sort; cat Dokumente/Notenspiegel 2>/dev/null); }

# Starts the launcher from `start` (/ unless set) with the offscreen platform, as USER when
# given, and waits until it has become the program; the program then stays up with the form.
start=/
starte() {
    local als=()
    [ -n "${2:-}" ] && als=(setpriv --reuid="$2" --regid="$(id -g "$2")" --clear-groups)
    (cd "$start" && QT_QPA_PLATFORM=offscreen exec "${als[@]}" "$starter" >"$tmp/aus.txt" 2>"$tmp/err.txt") &
    pid=$!
    local i
    for i in $(seq 50); do
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$programm" ] && break
        sleep 0.1
    done
    pruefe "$1: Starter wird zum Programm ($(readlink "/proc/$pid/exe"); $(cat "$tmp/err.txt"))" \
        '[ "$(readlink "/proc/$pid/exe")" = "$programm" ]'
    pruefe "$1: Programm läuft in $ordner ($(readlink "/proc/$pid/cwd"))" \
        '[ "$(readlink "/proc/$pid/cwd")" = "$(readlink -f "$ordner")" ]'
    sleep 0.5
    pruefe "$1: Programm läuft noch" 'kill -0 $pid 2>/dev/null'
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
}

# No display at all, and a DISPLAY that no server answers: standard error, nothing created.
neues_heim 1
vorher=$(inhalt)
for fall in "ohne Anzeige|env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM" \
    "DISPLAY ohne Server|env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711" \
    "Wayland ohne Compositor|env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-4711"; do
    name=${fall%%|*}
    (cd / && ${fall#*|} "$starter" >"$tmp/aus.txt" 2>"$tmp/err.txt")
    status=$?
    pruefe "$name: Status ≠ 0 ($status)" '[ $status -ne 0 ] && [ $status -lt 128 ]'
    pruefe "$name: deutsche Meldung auf stderr: $(cat "$tmp/err.txt")" 'grep -q "Keine grafische Anzeige gefunden" "$tmp/err.txt"'
    pruefe "$name: nichts angelegt" '[ "$(inhalt)" = "$vorher" ]'
done

# First start: the folder, the template, the logo and the marker.
starte "erster Start"
for datei in Formular.jpg logo.gif; do
    pruefe "$datei in den Arbeitsordner kopiert" 'cmp -s "$ordner/$datei" "$quelle/assets/$datei"'
done
pruefe "Markierung angelegt" '[ -f "$ordner/.notenspiegel-eingerichtet" ]'
pruefe "Kopie mit den Rechten jeder neuen Datei" '[ "$(stat -c %a "$ordner/Formular.jpg")" = "$(printf "%o" $((0666 & ~$(umask))))" ]'
# The offscreen platform's one notice about window size hints is no error of the program.
pruefe "keine Ausgabe: $(cat "$tmp/aus.txt" "$tmp/err.txt")" '[ ! -s "$tmp/aus.txt" ] && ! grep -v "^This plugin does not support propagateSizeHints()$" "$tmp/err.txt"'

# Second start: the teacher's own template and a deleted logo stay as they are.
printf 'eigene Vorlage' >"$ordner/Formular.jpg"
rm "$ordner/logo.gif"
starte "zweiter Start"
pruefe "eigene Vorlage bleibt" '[ "$(cat "$ordner/Formular.jpg")" = "eigene Vorlage" ]'
pruefe "gelöschtes Logo bleibt gelöscht" '[ ! -e "$ordner/logo.gif" ] && [ ! -L "$ordner/logo.gif" ]'
# A deleted template comes back: without one no PDF can be written.
rm "$ordner/Formular.jpg"
starte "ohne Vorlage"
pruefe "Vorlage wieder da" 'cmp -s "$ordner/Formular.jpg" "$quelle/assets/Formular.jpg"'
pruefe "Logo bleibt gelöscht" '[ ! -e "$ordner/logo.gif" ]'

# A folder set up before the marker existed, with a logo link that points nowhere yet: the link
# stays and nothing is written through it.
neues_heim 2
mkdir -p "$ordner" "$tmp/anderswo"
ln -s "$tmp/anderswo/logo.gif" "$ordner/logo.gif"
starte "Verweis als Logo"
pruefe "Verweis bleibt und nichts wird durch ihn geschrieben" '[ -L "$ordner/logo.gif" ] && [ ! -e "$tmp/anderswo/logo.gif" ]'

# Without user-dirs.dirs the documents folder is ~/Documents.
export HOME="$tmp/heim3"
mkdir "$HOME"
ordner="$HOME/Documents/Notenspiegel"
starte "ohne user-dirs.dirs"

# Documents folders that name no full path (relative, empty, with a "~" nobody expands) give
# ~/Documents; nothing lands below the folder the launcher was started from.
mkdir "$tmp/start"
start="$tmp/start"
nr=6
for eintrag in '"Dokumente"' '""' '"~/Dokumente"'; do
    neues_heim $nr
    nr=$((nr + 1))
    echo "XDG_DOCUMENTS_DIR=$eintrag" >"$HOME/.config/user-dirs.dirs"
    ordner="$HOME/Documents/Notenspiegel"
    starte "XDG_DOCUMENTS_DIR=$eintrag"
    pruefe "XDG_DOCUMENTS_DIR=$eintrag: Vorlage in ~/Documents" 'cmp -s "$ordner/Formular.jpg" "$quelle/assets/Formular.jpg"'
    pruefe "XDG_DOCUMENTS_DIR=$eintrag: nichts im Startordner: $(ls -A "$start")" '[ -z "$(ls -A "$start")" ]'
done
start=/

# A folder set up before, which its user may only read, without the marker: the program starts
# there all the same (root ignores permissions, so the user nobody).
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
    neues_heim 9
    mkdir -p "$ordner"
    cp "$quelle/assets/Formular.jpg" "$ordner/"
    chmod -R a+rX "$HOME"
    chmod 555 "$ordner"
    vorher=$(inhalt)
    starte "schreibgeschützt ohne Markierung" nobody
    pruefe "schreibgeschützt: nichts angelegt" '[ "$(inhalt)" = "$vorher" ]'
fi

# Failures on a display: a German message box that the teacher closes, the same sentence on
# standard error, status 1, and nothing created or changed.
if [ -z "$anzeige" ]; then
    echo "Ohne DISPLAY: die Meldungsfenster des Starters werden nicht geprüft."
else
    if ! command -v xdotool >/dev/null; then
        echo "FEHLER (Starter): xdotool fehlt"
        exit 1
    fi
    # Runs the launcher on the display (as USER when given), waits for its message box, keeps a
    # picture of it in NOTENSPIEGEL_BILDER when set, and closes it with Return.
    meldung() {
        local name=$1 bild=$2 als=() fenster="" i
        [ -n "${3:-}" ] && als=(setpriv --reuid="$3" --regid="$(id -g "$3")" --clear-groups)
        (cd "$start" && env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$anzeige" HOME="$HOME" "${als[@]}" \
            "$starter" >"$tmp/aus.txt" 2>"$tmp/err.txt") &
        pid=$!
        for i in $(seq 100); do
            fenster=$(DISPLAY=$anzeige xdotool search --onlyvisible --name '^Notenspiegel$' 2>/dev/null | head -n 1)
            [ -n "$fenster" ] && break
            sleep 0.1
        done
        pruefe "$name: Meldungsfenster erscheint" '[ -n "$fenster" ]'
        if [ -n "$fenster" ]; then
            sleep 0.3
            [ -n "${NOTENSPIEGEL_BILDER:-}" ] && DISPLAY=$anzeige import -window "$fenster" "$NOTENSPIEGEL_BILDER/$bild" 2>/dev/null
            DISPLAY=$anzeige xdotool windowactivate --sync "$fenster" key Return 2>/dev/null
        fi
        for i in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$pid" 2>/dev/null
        wait "$pid"
        status=$?
        pid=""
        pruefe "$name: Status 1 nach dem Schließen ($status)" '[ $status -eq 1 ]'
    }

    neues_heim 4
    mkdir -p "$HOME/Dokumente"
    printf 'eigene Datei' >"$ordner"
    vorher=$(dokumente)
    meldung "Ordnername ist eine Datei" starter_datei.png
    pruefe "Datei: Meldung nennt sie: $(cat "$tmp/err.txt")" 'grep -q "„$ordner“ kann nicht angelegt werden: unter diesem Namen liegt schon eine Datei" "$tmp/err.txt"'
    pruefe "Datei bleibt, nichts angelegt" '[ "$(cat "$ordner")" = "eigene Datei" ] && [ "$(dokumente)" = "$vorher" ]'

    # A home that is no full path: refused, nothing created below the folder started from.
    neues_heim 10
    mkdir -p "$tmp/start"
    echte=$HOME
    HOME=heim10
    start="$tmp/start"
    meldung "HOME relativ" starter_heim.png
    start=/
    HOME=$echte
    pruefe "HOME relativ: Meldung: $(cat "$tmp/err.txt")" 'grep -q "Der persönliche Ordner ist unbekannt (HOME=„heim10“ ist kein vollständiger Pfad" "$tmp/err.txt"'
    pruefe "HOME relativ: nichts im Startordner: $(ls -A "$tmp/start")" '[ -z "$(ls -A "$tmp/start")" ]'

    # A home the user may not write to (root ignores permissions, so the user nobody).
    if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
        neues_heim 5
        chmod 755 "$HOME" "$HOME/.config"
        chmod 644 "$HOME/.config/user-dirs.dirs"
        vorher=$(dokumente)
        meldung "kein Zugriff" starter_zugriff.png nobody
        pruefe "kein Zugriff: Meldung: $(cat "$tmp/err.txt")" 'grep -q "„$HOME/Dokumente“ kann nicht angelegt werden: Zugriff verweigert" "$tmp/err.txt"'
        pruefe "kein Zugriff: nichts angelegt" '[ "$(dokumente)" = "$vorher" ]'
    fi
fi

exit $fehler
