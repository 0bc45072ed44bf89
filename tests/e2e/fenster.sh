#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program driven with real key presses: two charts from one form, the form closed
# first, and the process ending with status 0 once the last chart is closed.
set -u
source "$(dirname "$0")/xhilfen.sh"
starte_mit_beispiel "$1"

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
pruefe_ende
