#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# notenspiegel.exe under Wine on teachers' screens: 1366 × 768 at 100, 125 and 150 %, 1920 × 1080
# at 150, 175 and 200 % and 3840 × 2160 at 200 % display scaling (Wine's LogPixels), each with a
# task bar along the bottom as tall as Windows' at that scale (a dock window whose strip Wine takes
# off the work area, as Windows does). In each case: after a failed press the form, with "Anzeige"
# and the message line, lies inside the work area; the chart window lies inside it; the saved
# picture holds the whole chart (bildpruefung.exe). Usage: skalierung.sh NOTENSPIEGELORDNER
# BILDPRUEFUNG.EXE (with WINEPREFIX set; the prefix's scaling is set back to 100 % at the end).
# With NOTENSPIEGEL_BILDSCHIRMFOTOS=ORDNER the screen of each case is kept there.
set -u
ordner=$(realpath "$1")
pruefer=$(realpath "$2")
source "$(dirname "$0")/../../scripts/xsitzung.sh"
fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }
suche() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
warte_auf() {
    local fenster="" i
    for i in $(seq 60); do fenster=$(suche "$1"); [ -n "$fenster" ] && break; sleep 0.5; done
    echo "$fenster"
}
# Left, top, right and bottom of a window with its frame, from xwininfo.
kanten() {
    xwininfo -id "$1" -frame | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, x + w, y + h}'
}
# The work area as the window manager sets it: left, top, right, bottom.
arbeitsflaeche() {
    xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $1 + $3, $2 + $4}'
}
liegt_im_freien() {
    local links oben rechts unten fl fo fr fu
    read -r links oben rechts unten <<<"$(kanten "$1")"
    read -r fl fo fr fu <<<"$(arbeitsflaeche)"
    echo "$links,$oben–$rechts,$unten in $fl,$fo–$fr,$fu"
    [ "$links" -ge "$fl" ] && [ "$oben" -ge "$fo" ] && [ "$rechts" -le "$fr" ] && [ "$unten" -le "$fu" ]
}

# screen, dots per inch, task bar in pixels
for fall in "1366x768 96 40" "1366x768 120 50" "1366x768 144 60" "1920x1080 144 60" "1920x1080 168 70" \
    "1920x1080 192 80" "3840x2160 192 80"; do
    read -r groesse punkte leiste <<<"$fall"
    name="$groesse bei $(( punkte * 100 / 96 )) %"
    starte_xsitzung "$groesse" "$leiste" || { fehler=1; continue; }
    wineserver -k 2>/dev/null
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$punkte" /f >/dev/null 2>&1
    wineserver -w
    arbeit=$(mktemp -d)
    cp -r "$ordner"/. "$arbeit/"
    # The worked example on a white background, with one student too many: the first press fails.
    printf '2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n28\n2\nMathematik\n12.03.2024\n1\n1.0\nlogo.gif' >"$arbeit/kalvoria.txt"
    (cd "$arbeit" && exec wine notenspiegel.exe >aus.txt 2>&1) &
    pid=$!
    form=$(warte_auf '^LEK / Klassenarbeit / Klausur$')
    pruefe "$name: Formular erscheint" '[ -n "$form" ]'
    if [ -n "$form" ]; then
        xdotool windowactivate --sync "$form" 2>/dev/null
        sleep 0.5
        # Tab through every field to "Anzeige": the fields scroll along where they don't fit.
        for i in $(seq 17); do xdotool key Tab; done
        xdotool key space
        sleep 1
        lage=$(liegt_im_freien "$form")
        pruefe "$name: Formular nach dem Fehler $lage" 'liegt_im_freien "$form" >/dev/null'
        # Back to the number of students, corrected, and "Anzeige" again.
        xdotool key shift+Tab shift+Tab ctrl+a
        xdotool type 27
        xdotool key Tab Tab space
    fi
    diagramm=$(warte_auf '^Notenspiegel$')
    pruefe "$name: Diagramm erscheint" '[ -n "$diagramm" ]'
    if [ -n "$diagramm" ]; then
        sleep 1
        lage=$(liegt_im_freien "$diagramm")
        pruefe "$name: Diagrammfenster $lage" 'liegt_im_freien "$diagramm" >/dev/null'
        breite=$(xwininfo -id "$diagramm" | awk '/Width:/ {print $NF}')
        echo "$name: Diagramm verkleinert auf $(( breite * 100 * 96 / punkte / 1284 )) %"
        [ -n "${NOTENSPIEGEL_BILDSCHIRMFOTOS:-}" ] &&
            import -window root "$NOTENSPIEGEL_BILDSCHIRMFOTOS/wine_${groesse}_${punkte}dpi.png"
        xdotool windowactivate --sync "$diagramm" key --clearmodifiers ctrl+s 2>/dev/null
        for i in $(seq 100); do [ -s "$arbeit/Formular_Mathematik_10_b.pdf" ] && break; sleep 0.1; done
        bild=$(ls "$arbeit"/Mathematik_*.png 2>/dev/null | head -1)
        pruefe "$name: Bild gespeichert" '[ -n "$bild" ]'
        if [ -n "$bild" ]; then
            wine "$pruefer" "$(winepath -w "$bild")" "$(winepath -w "$arbeit/bild.txt")" >/dev/null 2>&1
            pruefe "$name: ganzes Diagramm im Bild ($(cat "$arbeit/bild.txt" 2>/dev/null))" \
                'grep -q "^ganz" "$arbeit/bild.txt"'
            pruefe "$name: Bild so breit wie das Fenster ($breite)" \
                '[ "$(identify -format "%w" "$bild")" = "$breite" ]'
        fi
    fi
    kill "$pid" 2>/dev/null
    wineserver -k 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$arbeit"
    beende_xsitzung
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -w
[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
