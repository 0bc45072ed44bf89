#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a full disk (a small tmpfs of its own), driven with real key presses:
# "Anzeige" keeps the old last inputs and opens no chart, the save button keeps the old
# picture and shows a message, and once there is room again both work.
# Usage: voller_datentraeger.sh PROGRAMM [ORDNER_FUER_BILDSCHIRMFOTOS]
set -u
if [ -z "${NOTENSPIEGEL_NAMENSRAUM:-}" ]; then
    # The mount lives in a mount namespace of its own and vanishes with it.
    export NOTENSPIEGEL_NAMENSRAUM=1
    if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
        exec unshare --mount bash "$0" "$@"
    fi
    exec unshare --user --map-root-user --mount bash "$0" "$@"
fi
source "$(dirname "$0")/xhilfen.sh"
programm=$1
fotos=${2:-}
quelle=$(cd "$(dirname "$0")/../.." && pwd)

ordner=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; cd /; umount "$ordner" 2>/dev/null; rm -rf "$ordner"' EXIT
mount -t tmpfs -o size=2m tmpfs "$ordner" || { echo "FEHLER: tmpfs lässt sich nicht einhängen"; exit 1; }
cd "$ordner" || exit 1
beispiel=$(printf '2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n27\n2\nMathematik\n12.03.2024\n0\n1.0\nlogo.gif')
printf '%s' "$beispiel" >kalvoria.txt
printf 'alt' >"Mathematik_10_b_(12.03.2024)_KRÜ.png"
cp "$quelle/assets/Formular.jpg" .
fuellen() { dd if=/dev/zero of=Füllung bs=4k 2>/dev/null; }
foto() { [ -n "$fotos" ] && sleep 0.5 && import -window root "$fotos/$1.png"; }
dateien() { ls -A | sort | tr '\n' ' '; }

"$programm" >aus.txt 2>&1 &
pid=$!
pruefe "Formular erscheint" 'warte_auf 1 formular'
form=$(formular)
xdotool windowactivate --sync "$form"
for i in $(seq 17); do xdotool key Tab; done

fuellen
xdotool key space
sleep 1
pruefe "kein Diagramm bei vollem Datenträger" '[ "$(diagramme | wc -l)" -eq 0 ]'
pruefe "kalvoria.txt unverändert" '[ "$(cat kalvoria.txt)" = "$beispiel" ]'
pruefe "keine Zwischendatei: $(dateien)" '[ "$(dateien)" = "Formular.jpg Füllung Mathematik_10_b_(12.03.2024)_KRÜ.png aus.txt kalvoria.txt " ]'
foto formular_voll

rm Füllung
xdotool windowactivate --sync "$form" key space
pruefe "Diagramm, sobald Platz ist" 'warte_auf 1 diagramme'
diagramm=$(diagramme)

fuellen
xdotool windowactivate --sync "$diagramm" key space
pruefe "Meldung zum Bild" 'warte_auf 2 diagramme'
pruefe "altes Bild unverändert" '[ "$(cat "Mathematik_10_b_(12.03.2024)_KRÜ.png")" = alt ]'
pruefe "kein Formular" '[ ! -e Formular_Mathematik_10_b.pdf ]'
foto bild_voll

xdotool key Return
pruefe "Meldung geschlossen" 'warte_auf 1 diagramme'
schliesse "$diagramm"
pruefe "Diagramm geschlossen" 'warte_auf 0 diagramme'
schliesse "$form"
pruefe_ende
