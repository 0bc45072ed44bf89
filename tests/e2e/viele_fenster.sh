#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# 30 accepted presses of "Anzeige" in a row, then the form closed first and the 30 charts
# closed in random order: the process ends with status 0 and its peak memory stays bounded.
set -u
grenze_mib=${2:-250}
source "$(dirname "$0")/xhilfen.sh"
starte_mit_beispiel "$1"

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
pruefe_ende
