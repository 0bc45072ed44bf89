#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# notenspiegel.exe under Wine on a small laptop screen (1366 × 768) at 100, 150 and 200 %
# display scaling: the form and the chart window lie whole on the screen, and the saved picture
# has the chart window's width. Wine has no task bar: that the window stays above Windows'
# own is only Qt's available area there. Usage: skalierung.sh NOTENSPIEGELORDNER
# (with WINEPREFIX set; the prefix's scaling is set back to 100 % at the end).
set -u
ordner=$(realpath "$1")
source "$(dirname "$0")/../../scripts/xsitzung.sh"
starte_xsitzung 1366x768
fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }
suche() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
# Left, top, right and bottom of a window with its frame, from xwininfo.
kanten() {
    xwininfo -id "$1" -frame | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, x + w, y + h}'
}

for punkte in 96 144 192; do
    wineserver -k 2>/dev/null
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $punkte /f >/dev/null 2>&1
    wineserver -w
    arbeit=$(mktemp -d)
    cp -r "$ordner"/. "$arbeit/"
    printf '2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n27\n2\nMathematik\n12.03.2024\n0\n1.0\nlogo.gif' >"$arbeit/kalvoria.txt"
    (cd "$arbeit" && exec wine notenspiegel.exe >aus.txt 2>&1) &
    pid=$!
    form=""
    for i in $(seq 60); do form=$(suche '^LEK / Klassenarbeit / Klausur$'); [ -n "$form" ] && break; sleep 0.5; done
    pruefe "$punkte dpi: Formular erscheint" '[ -n "$form" ]'
    xdotool windowactivate --sync "$form" 2>/dev/null
    sleep 0.5
    for i in $(seq 17); do xdotool key Tab; done
    xdotool key space
    diagramm=""
    for i in $(seq 60); do diagramm=$(suche '^Notenspiegel$'); [ -n "$diagramm" ] && break; sleep 0.5; done
    pruefe "$punkte dpi: Diagramm erscheint" '[ -n "$diagramm" ]'
    sleep 1
    for fenster in "$form" "$diagramm"; do
        [ -n "$fenster" ] || continue
        read -r links oben rechts unten <<<"$(kanten "$fenster")"
        pruefe "$punkte dpi: Fenster $links,$oben–$rechts,$unten liegt auf 1366 × 768" \
            '[ "$links" -ge 0 ] && [ "$oben" -ge 0 ] && [ "$rechts" -le 1366 ] && [ "$unten" -le 768 ]'
    done
    if [ -n "$diagramm" ]; then
        breite=$(xwininfo -id "$diagramm" | awk '/Width:/ {print $NF}')
        xdotool windowactivate --sync "$diagramm" key --clearmodifiers ctrl+s 2>/dev/null
        for i in $(seq 100); do [ -s "$arbeit/Formular_Mathematik_10_b.pdf" ] && break; sleep 0.1; done
        pruefe "$punkte dpi: Bild so breit wie das Fenster ($breite)" \
            '[ "$(identify -format "%w" "$arbeit"/Mathematik_*.png 2>/dev/null)" = "$breite" ]'
    fi
    kill "$pid" 2>/dev/null
    wineserver -k 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$arbeit"
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -w
[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
