#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# F1 in the real program, with real key presses: in the form and in a chart window it hands the
# guide to the desktop's xdg-open, which here only writes down what it was given.
# Usage: hilfe.sh PROGRAMM [ANLEITUNG]   (by default the build tree's, beside the program)
set -u
source "$(dirname "$0")/xhilfen.sh"
anleitung="${2:-$(cd "$(dirname "$1")" && pwd)/anleitung.html}"
if [ ! -f "$anleitung" ]; then
    echo "FEHLER: $anleitung fehlt"
    exit 1
fi
werkzeug=$(mktemp -d)
protokoll="$werkzeug/geoeffnet.txt"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$protokoll" >"$werkzeug/xdg-open"
chmod +x "$werkzeug/xdg-open"
export PATH="$werkzeug:$PATH"
starte_mit_beispiel "$1"
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$ordner" "$werkzeug"' EXIT

geoeffnet() { cat "$protokoll" 2>/dev/null; }
xdotool key F1
pruefe "F1 im Formular öffnet die Anleitung" 'warte_auf 1 geoeffnet'
pruefe "mit ihrer Adresse: $(geoeffnet)" '[ "$(geoeffnet)" = "file://$anleitung" ]'

xdotool key space
pruefe "Diagramm" 'warte_auf 1 diagramme'
diagramm=$(diagramme)
xdotool windowactivate --sync "$diagramm" key F1
pruefe "F1 im Diagrammfenster öffnet sie auch" 'warte_auf 2 geoeffnet'
pruefe "mit derselben Adresse" '[ "$(geoeffnet | tail -n 1)" = "file://$anleitung" ]'
pruefe "keine Meldung" '[ "$(diagramme | wc -l)" -eq 1 ]'

schliesse "$diagramm"
schliesse "$form"
pruefe_ende
