#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# notenspiegel.exe under Wine, driven with real key presses: an old Windows-1252 kalvoria.txt is
# read, the worked example goes from the form to the chart and is saved; the picture, the PDF and
# the new kalvoria.txt (UTF-8, CR LF) are checked; a link in the picture's place is replaced; the
# picture copied is the one saved; a PDF held open by another program keeps its bytes and the
# teacher reads why; F1 hands the browser of web addresses the guide's address at its Windows
# chapter.
# Usage: ende_zu_ende.sh NOTENSPIEGELORDNER DATEIHALTER.EXE BROWSERATTRAPPE.EXE
set -u
ordner=$(realpath "$1") halter=$(realpath "$2") browser=$(realpath "$3")
source "$(dirname "$0")/../e2e/xhilfen.sh"

arbeit=$(mktemp -d)
pid="" halterpid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$halterpid" ] && kill "$halterpid" 2>/dev/null; rm -rf "$arbeit"' EXIT
cp -r "$ordner"/. "$arbeit/"
printf '2\r\n5\r\n8\r\n6\r\n3\r\n1\r\nKR\xdc\r\n10\r\nb\r\n27\r\n2\r\nMathematik\r\n12.03.2024\r\n0\r\n1.0\r\nlogo.gif' \
    >"$arbeit/kalvoria.txt"
bild="$arbeit/Mathematik_10_b_(12.03.2024)_KRÜ.png"
pdf="$arbeit/Formular_Mathematik_10_b.pdf"
fremd=$(mktemp)
echo "fremde Datei" >"$fremd"
ln -s "$fremd" "$bild"

cd "$arbeit" || exit 1
wine notenspiegel.exe >"$arbeit/aus.txt" 2>&1 &
pid=$!
# The first start of a Wine prefix takes a few seconds more.
for i in $(seq 30); do [ -n "$(formular 2>/dev/null)" ] && break; sleep 1; done
pruefe "Formular erscheint" 'warte_auf 1 formular'

# F1, with a stand-in as the browser of web addresses (Wine's own hands a file address with a
# chapter to the desktop mangled), put back afterwards.
schluessel='HKCR\http\shell\open\command'
bisher=$(wine reg query "$schluessel" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p')
wine reg add "$schluessel" /ve /d "\"$(winepath -w "$browser")\" \"%1\"" /f >/dev/null 2>&1
protokoll="$browser.txt"
rm -f "$protokoll"
xdotool windowactivate --sync "$(formular | head -1)" key F1
for i in $(seq 50); do [ -s "$protokoll" ] && break; sleep 0.2; done
wine reg add "$schluessel" /ve /d "$bisher" /f >/dev/null 2>&1
anker=$(sed -n 's/.*#//p' "$protokoll" 2>/dev/null)
pruefe "F1 öffnet die Anleitung beim Kapitel für Windows: $(cat "$protokoll" 2>/dev/null)" \
    '[ "$(cat "$protokoll" 2>/dev/null)" = "file:///$(winepath -w "$arbeit/anleitung.html" | tr "\\\\" /)#unter-windows" ]'
pruefe "die Anleitung hat dieses Kapitel" 'grep -q "<h2 id=\"$anker\">Unter Windows</h2>" "$arbeit/anleitung.html"'
pruefe "keine Meldung nach F1" '[ -z "$(diagramme)" ]'
rm -f "$protokoll"

zeige_diagramm "$(formular | head -1)"
pruefe "Diagramm erscheint" 'warte_auf 1 diagramme'
pruefe "kalvoria.txt in UTF-8 mit CR LF, aus Windows-1252 gelesen" \
    '[ "$(od -An -c kalvoria.txt | tr -s " ")" = "$(printf "2\r\n5\r\n8\r\n6\r\n3\r\n1\r\nKRÜ\r\n10\r\nb\r\n27\r\n2\r\nMathematik\r\n12.03.2024\r\n0\r\n1.0\r\nlogo.gif" | od -An -c | tr -s " ")" ]'

diagramm=$(diagramme | head -1)
xdotool windowactivate --sync "$diagramm"
sleep 1
xdotool key --clearmodifiers ctrl+s
for i in $(seq 100); do [ -s "$pdf" ] && break; sleep 0.1; done
pruefe "PDF geschrieben" '[ -s "$pdf" ]'
pruefe "Verknüpfung durch das Bild ersetzt" '[ -f "$bild" ] && [ ! -L "$bild" ]'
pruefe "Ziel der Verknüpfung unberührt" '[ "$(cat "$fremd")" = "fremde Datei" ]'
pruefe "Bild ist ein PNG in der Fenstergröße" \
    '[ "$(identify -format "%m %w" "$bild" 2>/dev/null)" = "PNG 1284" ]'
# The same pixels as the Linux program's window in docs/diagramm.png (taken inside openbox's
# frame: 1 pixel left, 20 above), up to the edges of letters, which each system smooths its way.
hoehe=$(identify -format "%h" "$bild" 2>/dev/null)
anders=$(compare -metric AE -fuzz 20% "$bild" \
    \( "$(dirname "$0")/../../docs/diagramm.png" -crop "1284x${hoehe}+1+20" +repage \) null: 2>&1 || true)
echo "Bildpunkte, die vom Linux-Bild abweichen: $anders von $((1284 * hoehe))"
pruefe "Bild wie unter Linux (abweichend: $anders)" '[ "${anders%%.*}" -lt $((1284 * hoehe / 100)) ] 2>/dev/null'
text=$(pdftotext -layout "$pdf" - 2>/dev/null)
pruefe "PDF enthält die Klausur" \
    'grep -q Mathematik <<<"$text" && grep -q "KRÜ" <<<"$text" && grep -q "27" <<<"$text" && grep -q "III" <<<"$text"'
pruefe "PDF über dem Formular" '[ "$(pdfimages -list "$pdf" 2>/dev/null | tail -n +3 | wc -l)" -eq 1 ]'

# The picture for a letter: Strg+C, then "Bild kopieren", the first entry of the menu that
# Shift+F10 opens, each pasted by an X program through Wine's clipboard, pixel for pixel the saved
# picture. Wine hands the bitmap (CF_DIB) over as image/bmp; its image/png of Qt's "PNG" fails.
vergleiche_kopie() {
    local i
    for i in $(seq 50); do
        xclip -o -selection clipboard -t image/bmp >"$arbeit/kopiert.bmp" 2>/dev/null && break
        sleep 0.1
    done
    anders=$(compare -metric AE "$arbeit/kopiert.bmp" "$bild" null: 2>&1 || true)
}
printf 'vorher' | xclip -selection clipboard
xdotool windowactivate --sync "$diagramm" key --clearmodifiers ctrl+c
vergleiche_kopie
pruefe "Strg+C kopiert das gespeicherte Bild (abweichend: $anders)" '[ "$anders" = 0 ]'
printf 'vorher' | xclip -selection clipboard
xdotool windowactivate --sync "$diagramm" key --clearmodifiers shift+F10
sleep 3 # a Return before the menu is up goes to the window, and the menu stays open
xdotool key Return
vergleiche_kopie
pruefe "„Bild kopieren“ im Menü von Umschalt+F10 (abweichend: $anders)" '[ "$anders" = 0 ]'

# A PDF viewer holds the form open: the save fails, the old bytes stay, the message says why.
vorher=$(md5sum <"$pdf")
wine "$halter" "$(winepath -w "$pdf")" 60 >"$arbeit/halter.txt" 2>&1 &
halterpid=$!
for i in $(seq 300); do grep -q offen "$arbeit/halter.txt" 2>/dev/null && break; sleep 0.1; done
pruefe "anderes Programm hält das PDF ($(cat "$arbeit/halter.txt" 2>/dev/null))" 'grep -q offen "$arbeit/halter.txt"'
xdotool windowactivate --sync "$diagramm" key --clearmodifiers ctrl+s
pruefe "Meldung erscheint" 'warte_auf 2 diagramme'
meldung=$(diagramme | grep -v "^$diagramm\$" | head -1)
xdotool windowactivate --sync "$meldung" key --clearmodifiers ctrl+c
sleep 0.5
kopiert=$(xclip -o -selection clipboard 2>/dev/null)
pruefe "Meldung nennt das andere Programm (war: $kopiert)" 'grep -q "ist in einem anderen Programm geöffnet" <<<"$kopiert"'
pruefe "PDF behält seine Bytes" '[ "$(md5sum <"$pdf")" = "$vorher" ]'
pruefe "keine Zwischendatei bleibt" '[ -z "$(ls -A "$arbeit" | grep "^\.notenspiegel-")" ]'
touch "$pdf.los"
wait "$halterpid"
halterpid=""
xdotool windowactivate --sync "$meldung" key Return
pruefe "Meldung geschlossen" 'warte_auf 1 diagramme'
rm -f "$pdf"
xdotool windowactivate --sync "$diagramm" key --clearmodifiers ctrl+s
for i in $(seq 100); do [ -s "$pdf" ] && break; sleep 0.1; done
pruefe "wieder frei: PDF gespeichert" '[ -s "$pdf" ]'

for fenster in $(diagramme) $(formular); do
    xdotool windowactivate --sync "$fenster" key --clearmodifiers alt+F4
    sleep 0.5
done
pruefe_ende
