#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Which window system the real program takes on a Wayland desktop (weston with Xwayland):
# native Wayland when nothing says otherwise, Xwayland when the Wayland socket is gone, and
# whatever QT_QPA_PLATFORM names when the user sets it.
set -u
programm=$1
quelle=$(cd "$(dirname "$0")/../.." && pwd)
source "$quelle/scripts/westonsitzung.sh"
starte_westonsitzung --xwayland || exit 1

ordner=$(mktemp -d)
pid=""
aufraeumen() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$ordner"
    beende_westonsitzung
}
trap aufraeumen EXIT
cd "$ordner" || exit 1
unset QT_QPA_PLATFORM

fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }

# Starts the program with the given environment and waits until its form has a title on
# one of the two window systems (at most 10 s); WAYLAND_DEBUG logs every Wayland request.
starte() {
    env "$@" WAYLAND_DEBUG=client "$programm" >"$ordner/aus.txt" 2>"$ordner/fehler.txt" &
    pid=$!
    local i
    for i in $(seq 100); do
        if grep -q 'set_title("LEK / Klassenarbeit / Klausur")' "$ordner/fehler.txt" ||
            xdotool search --name '^LEK / Klassenarbeit / Klausur$' >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
beende() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""; }
auf_wayland() { grep -q 'set_title("LEK / Klassenarbeit / Klausur")' "$ordner/fehler.txt"; }
auf_x() { xdotool search --name '^LEK / Klassenarbeit / Klausur$' >/dev/null 2>&1; }

# As a Debian 12 GNOME session sets them.
pruefe "Formular erscheint (Wayland und Xwayland da)" 'starte XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome'
pruefe "nativ unter Wayland" 'auf_wayland && ! auf_x'
beende

pruefe "Formular erscheint (Wayland-Socket weg)" 'starte XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=gibt-es-nicht'
pruefe "über Xwayland, wenn Wayland nicht geht" 'auf_x && ! auf_wayland'
beende

pruefe "Formular erscheint (QT_QPA_PLATFORM=xcb)" 'starte QT_QPA_PLATFORM=xcb'
pruefe "die Wahl des Benutzers gilt" 'auf_x && ! auf_wayland'
beende

[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
