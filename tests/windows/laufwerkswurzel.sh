#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# notenspiegel.exe as the portable ZIP runs it from a USB stick's root: the working folder is a
# drive's root, Q:\. A save writes kalvoria.txt, the picture and the PDF there, and every name
# that reaches the system has one backslash after the drive: Windows takes \\?\ names as they
# stand and refuses \\?\Q:\\.notenspiegel-…, which Wine would accept, so Wine's file trace is read.
# Usage: laufwerkswurzel.sh NOTENSPIEGELORDNER (with WINEPREFIX set)
set -u
ordner=$(realpath "$1")
source "$(dirname "$0")/../e2e/xhilfen.sh"

wurzel=$(mktemp -d)
spur=$(mktemp)
laufwerk="$WINEPREFIX/dosdevices/q:"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wineserver -k 2>/dev/null; rm -f "$laufwerk" "$spur"; rm -rf "$wurzel"' EXIT
cp -r "$ordner"/. "$wurzel/"
printf '2\r\n5\r\n8\r\n6\r\n3\r\n1\r\nKRÜ\r\n10\r\nb\r\n27\r\n2\r\nMathematik\r\n12.03.2024\r\n0\r\n1.0\r\nlogo.gif' \
    >"$wurzel/kalvoria.txt"
ln -sfn "$wurzel" "$laufwerk"
wineserver -k 2>/dev/null
wineserver -w

# Started in the stick's root, as Explorer starts it there.
cd "$wurzel" || exit 1
WINEDEBUG=-all,trace+file wine start /d 'Q:\' /wait /unix "$wurzel/notenspiegel.exe" >"$wurzel/aus.txt" 2>"$spur" &
pid=$!
for i in $(seq 30); do [ -n "$(formular 2>/dev/null)" ] && break; sleep 1; done
pruefe "Formular erscheint" 'warte_auf 1 formular'
zeige_diagramm "$(formular | head -1)"
pruefe "Diagramm erscheint" 'warte_auf 1 diagramme'
diagramm=$(diagramme | head -1)
xdotool windowactivate --sync "$diagramm"
sleep 1
xdotool key --clearmodifiers ctrl+s
pdf="$wurzel/Formular_Mathematik_10_b.pdf"
for i in $(seq 100); do [ -s "$pdf" ] && break; sleep 0.1; done
pruefe "PDF im Wurzelordner" '[ -s "$pdf" ]'
pruefe "Bild im Wurzelordner" '[ -s "$wurzel/Mathematik_10_b_(12.03.2024)_KRÜ.png" ]'
pruefe "kalvoria.txt im Wurzelordner neu geschrieben" 'grep -q "^1.0" "$wurzel/kalvoria.txt"'
pruefe "keine Zwischendatei bleibt" '[ -z "$(ls -A "$wurzel" | grep "^\.notenspiegel-")" ]'

for fenster in $(diagramme) $(formular); do
    xdotool windowactivate --sync "$fenster" key --clearmodifiers alt+F4
    sleep 0.5
done
for i in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
# The trace escapes each backslash: \\ there is one backslash, \\\\ two.
zwischen=$(grep -o 'L"\\\\??\\\\Q:[^"]*notenspiegel-[a-z0-9]*"' "$spur" | sort -u)
echo "Zwischendateien, wie sie das System erreichen: $(head -3 <<<"$zwischen" | tr '\n' ' ')"
pruefe "Zwischendateien mit einem Rückstrich nach Q:" '[ -n "$zwischen" ] && ! grep -qF "Q:\\\\\\\\" <<<"$zwischen"'
ordner=$wurzel
pruefe_ende
