#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer and the portable ZIP under Wine, in a fresh Wine prefix whose Documents folder
# is redirected (as OneDrive or a school's server does): a silent install for the current user,
# an update and an uninstall refused while the program runs, two installations of which the
# older is removed,
# the start-menu entry's first and second start, an install over it, a silent uninstall, one for
# all users, the unpacked ZIP saving the worked example in its own folder, and the wizard driven
# by keys up to "Notenspiegel jetzt starten", its space lines with a German decimal comma. The
# teacher's folder must come through all of it byte for byte.
# Usage: installation.sh SETUP.EXE ZIP PROGRAMMORDNER FENSTERTEXTE.EXE (on a display with a window manager)
set -u
setup=$(realpath "$1") zip=$(realpath "$2") ordner=$(realpath "$3") fenstertexte=$(realpath "$4")
version=${setup##*/Notenspiegel-}
version=${version%-Setup.exe}
source "$(dirname "$0")/../e2e/xhilfen.sh"

arbeit=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; rm -rf "$arbeit"' EXIT
# Nothing of the machine's own: a home of its own (Wine links its shell folders into the home's),
# and no search path to the build's DLLs, so that every program finds its DLLs beside it.
export HOME="$arbeit/heim" WINEPREFIX="$arbeit/wine" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH XDG_CONFIG_HOME
mkdir -p "$HOME"
wineboot -i >/dev/null 2>&1
wineserver -w

windows() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix() { winepath -u "$1" 2>/dev/null; }
programm=$(unix "$(windows LOCALAPPDATA)\\Programs\\Notenspiegel")
startmenue=$(unix "$(windows APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")/Notenspiegel.lnk
schreibtisch=$(unix "$(windows USERPROFILE)\\Desktop")/Notenspiegel.lnk
eintrag='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Notenspiegel'
wert() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n {$1 = ""; $2 = ""; sub(/^ +/, ""); print}'; }

# Documents moved into a folder whose name has a blank and a dash, as OneDrive names it.
dokumente="$arbeit/OneDrive - Schule/Dokumente"
mkdir -p "$dokumente"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v Personal \
    /t REG_EXPAND_SZ /d "$(winepath -w "$dokumente")" /f >/dev/null 2>&1
arbeitsordner="$dokumente/Notenspiegel"

# Every name below a folder with its bytes' checksum, hidden files too.
bestand() { (cd "$1" && find . -printf '%y %p\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r md5sum); }
# Opens the start-menu entry as Explorer does, through the shell.
starte_eintrag() { (cd "$arbeit" && wine start "$(winepath -w "$startmenue")" >/dev/null 2>&1); }
# Waits until the form is drawn, not only mapped: its light face covers most of the window.
gezeichnet() {
    local i hell
    for i in $(seq 40); do
        hell=$(import -window "$(formular | head -1)" -colorspace gray -format '%[fx:mean]' info: 2>/dev/null)
        [ "${hell:-0}" != 0 ] && awk -v h="$hell" 'BEGIN {exit !(h > 0.6)}' && return 0
        sleep 0.25
    done
    return 1
}
# Ends all windows of the prefix and waits for its processes.
schliesse_alle() {
    local fenster
    for fenster in $(diagramme) $(formular); do
        xdotool windowactivate --sync "$fenster" key --clearmodifiers alt+F4 2>/dev/null
        sleep 0.5
    done
    timeout 30 wineserver -w
}

echo "Stille Installation für den eigenen Benutzer"
wine "$setup" /S
status=$?
wineserver -w
pruefe "Installation endet mit 0 (war $status)" '[ $status -eq 0 ]'
pruefe "Programm installiert in %LOCALAPPDATA%\\Programs\\Notenspiegel" \
    '[ -f "$programm/notenspiegel.exe" ] && [ -f "$programm/notenspiegel-starten.exe" ] && [ -f "$programm/platforms/qwindows.dll" ]'
pruefe "Startmenü-Eintrag ruft den Starter" \
    '[ -f "$startmenue" ] && strings -el "$startmenue" | grep -q "notenspiegel-starten.exe"'
pruefe "ohne Wahl keine Verknüpfung auf dem Desktop" '[ ! -e "$schreibtisch" ]'
pruefe "Eintrag unter den Apps des Benutzers" \
    '[ "$(wert "$eintrag" DisplayName)" = Notenspiegel ] && [ "$(wert "$eintrag" Publisher)" = Notenspiegel ] &&
     [ "$(wert "$eintrag" DisplayVersion)" = "$version" ] && wert "$eintrag" DisplayIcon | grep -q "notenspiegel.exe,0" &&
     [ $(( $(wert "$eintrag" EstimatedSize) )) -gt 10000 ] &&
     [ "$(unix "$(wert "$eintrag" InstallLocation)")" = "$programm" ] &&
     wert "$eintrag" UninstallString | grep -q "Deinstallieren.exe"'
pruefe "kein Eintrag für alle Benutzer" '! wine reg query "HKLM${eintrag#HKCU}" >/dev/null 2>&1'
pruefe "Dokumente unberührt" '[ -z "$(ls -A "$dokumente")" ]'

echo "Aktualisieren und Entfernen, während Notenspiegel läuft"
laufend="$arbeit/laufend"
mkdir -p "$laufend"
(cd "$laufend" && exec wine "$(winepath -w "$programm/notenspiegel.exe")" >/dev/null 2>&1) &
laeuft=$!
pruefe "Notenspiegel läuft" 'warte_auf 1 formular'
vorher=$(bestand "$programm")
# Not wineserver -w here: it would wait for the running program too.
wine "$setup" /S
status=$?
pruefe "stille Aktualisierung endet mit 32 (war $status)" '[ $status -eq 32 ]'
pruefe "Programmordner unverändert" '[ "$(bestand "$programm")" = "$vorher" ]'
# _?= keeps the uninstaller in place, so that its own code is the one returned.
wine "$(winepath -w "$programm/Deinstallieren.exe")" /S "_?=$(winepath -w "$programm")"
status=$?
pruefe "stilles Entfernen endet mit 32 (war $status)" '[ $status -eq 32 ]'
pruefe "Programmordner und Eintrag bleiben" '[ "$(bestand "$programm")" = "$vorher" ] && wine reg query "$eintrag" >/dev/null 2>&1'
# The wizard asks to close it; Escape cancels. Wine's message boxes copy nothing, so their text
# is read from Wine's trace of them, which writes ß as \00df.
WINEDEBUG=-all,trace+msgbox wine "$setup" >/dev/null 2>"$arbeit/frage.txt" &
frage=$!
fenster=""
for i in $(seq 60); do
    fenster=$(xdotool search --onlyvisible --name '^Notenspiegel' 2>/dev/null | grep -vxF "$(formular)" | head -1)
    [ -n "$fenster" ] && break
    sleep 0.5
done
pruefe "Der Assistent fragt, bevor er etwas ändert" '[ -n "$fenster" ]'
if [ -n "$fenster" ]; then
    pruefe "Frage auf Deutsch ($(grep -m1 -o 'L"[^"]*"' "$arbeit/frage.txt"))" \
        'grep -qF "Bitte schlie\00dfen Sie Notenspiegel, bevor Sie fortfahren." "$arbeit/frage.txt"'
    xdotool windowactivate --sync "$fenster" key Escape 2>/dev/null
fi
wait "$frage"
status=$?
pruefe "abgebrochen endet es mit 32 (war $status)" '[ $status -eq 32 ]'
pruefe "Programmordner noch immer unverändert" '[ "$(bestand "$programm")" = "$vorher" ]'
schliesse "$(formular | head -1)"
wait "$laeuft"
wineserver -w
rm -rf "$laufend"

# Starts the start-menu entry where it can't set up the folder: the launcher's message box must
# name the reason in German, and the launcher must end when it is closed.
pruefe_meldung() {
    local grund=$1 meldung kopiert
    starte_eintrag
    pruefe "Meldung erscheint" 'warte_auf 1 diagramme'
    meldung=$(diagramme | head -1)
    xdotool windowactivate --sync "$meldung" key --clearmodifiers ctrl+c 2>/dev/null
    sleep 0.5
    kopiert=$(xclip -o -selection clipboard 2>/dev/null)
    pruefe "Meldung auf Deutsch mit dem Grund (war: $kopiert)" \
        'grep -q "Notenspiegel kann nicht gestartet werden." <<<"$kopiert" && grep -qF "$grund" <<<"$kopiert"'
    xdotool windowactivate --sync "$meldung" key Return 2>/dev/null
    pruefe "Starter endet mit der Meldung" 'timeout 30 wineserver -w'
}

echo "Start aus dem Startmenü, wo eine Datei den Namen des Ordners trägt"
echo "eigene Datei" >"$arbeitsordner"
vorher=$(bestand "$dokumente")
pruefe_meldung "„$(winepath -w "$arbeitsordner")“ kann nicht angelegt werden: unter diesem Namen liegt schon eine Datei"
pruefe "nichts verändert" '[ "$(bestand "$dokumente")" = "$vorher" ]'
rm "$arbeitsordner"

echo "Start aus dem Startmenü, wo der Pfad von Dokumente\\Notenspiegel länger als 258 Zeichen ist"
# A folder that a school's server nests deep: the Notenspiegel folder below it gets 263 characters,
# in which Windows starts no program.
server="$arbeit/Schulserver der Gesamtschule am Beispielweg - Kollegium"
tief=$server
for teil in "Fachschaft Mathematik und Informatik" "Unterlagen für die Oberstufe und die Abiturprüfungen" \
    "Schuljahr 2026-2027 erstes Halbjahr"; do
    tief="$tief/$teil"
done
zeichen=$(winepath -w "$tief")
tief="$tief/$(printf '%*s' $((250 - ${#zeichen} - 1)) '' | tr ' ' x)"
mkdir -p "$tief"
vorher=$(bestand "$server")
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v Personal \
    /t REG_EXPAND_SZ /d "$(winepath -w "$tief")" /f >/dev/null 2>&1
pruefe_meldung "„$(winepath -w "$tief")\\Notenspiegel“ ist 263 Zeichen lang"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v Personal \
    /t REG_EXPAND_SZ /d "$(winepath -w "$dokumente")" /f >/dev/null 2>&1
pruefe "nichts angelegt" '[ "$(bestand "$server")" = "$vorher" ]'
rm -rf "$server"

echo "Start aus dem Startmenü, wo Dokumente auf einem Laufwerk liegt, das fehlt"
for laufwerk in q r s t u v w x y; do [ -e "$WINEPREFIX/dosdevices/$laufwerk:" ] || break; done
vorher=$(bestand "$dokumente")
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v Personal \
    /t REG_EXPAND_SZ /d "${laufwerk^}:\Dokumente" /f >/dev/null 2>&1
pruefe_meldung "Der Ordner „${laufwerk^}:\“ kann nicht angelegt werden"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v Personal \
    /t REG_EXPAND_SZ /d "$(winepath -w "$dokumente")" /f >/dev/null 2>&1
pruefe "nichts verändert" '[ "$(bestand "$dokumente")" = "$vorher" ]'

echo "Erster Start aus dem Startmenü"
starte_eintrag
pruefe "Formular erscheint" 'warte_auf 1 formular && gezeichnet'
pruefe "Arbeitsordner im umgeleiteten Dokumente-Ordner mit Vordruck und Logo" \
    'cmp -s "$arbeitsordner/Formular.jpg" "$ordner/Formular.jpg" && cmp -s "$arbeitsordner/logo.gif" "$ordner/logo.gif" &&
     [ -f "$arbeitsordner/.notenspiegel-eingerichtet" ]'
schliesse_alle
pruefe "Programm beendet" '[ -z "$(formular)" ]'

echo "Zweiter Start mit eigenem Vordruck, ohne Logo, mit den letzten Eingaben"
# The teacher's own scan (half the size of the shipped one), the logo deleted, the worked example
# as her last inputs: the program must find all of it in its working folder.
convert "$ordner/Formular.jpg" -resize 50% "$arbeitsordner/Formular.jpg"
eigen=$(md5sum <"$arbeitsordner/Formular.jpg")
rm "$arbeitsordner/logo.gif"
printf '2\r\n5\r\n8\r\n6\r\n3\r\n1\r\nKRÜ\r\n10\r\nb\r\n27\r\n2\r\nMathematik\r\n12.03.2024\r\n0\r\n1.0\r\nlogo.gif' \
    >"$arbeitsordner/kalvoria.txt"
starte_eintrag
pruefe "Formular erscheint" 'warte_auf 1 formular'
zeige_diagramm "$(formular | head -1)"
pruefe "Diagramm aus den letzten Eingaben" 'warte_auf 1 diagramme'
pdf="$arbeitsordner/Formular_Mathematik_10_b.pdf"
speichere_und_warte "$pdf"
pruefe "Bild und PDF im Arbeitsordner" '[ -s "$pdf" ] && [ -s "$arbeitsordner/Mathematik_10_b_(12.03.2024)_KRÜ.png" ]'
pruefe "PDF über dem eigenen Vordruck" \
    '[ "$(pdfimages -list "$pdf" 2>/dev/null | awk "NR == 3 {print \$4, \$5}")" = "620 877" ]'
pruefe "eigener Vordruck bleibt" '[ "$(md5sum <"$arbeitsordner/Formular.jpg")" = "$eigen" ]'
pruefe "gelöschtes Logo bleibt gelöscht" '[ ! -e "$arbeitsordner/logo.gif" ]'
schliesse_alle
stand=$(bestand "$arbeitsordner")

echo "Installation über die erste, mit Verknüpfung auf dem Desktop"
wine "$setup" /S /DESKTOP
wineserver -w
pruefe "Programm noch da" '[ -f "$programm/notenspiegel.exe" ] && [ -f "$startmenue" ]'
pruefe "Verknüpfung auf dem Desktop" '[ -f "$schreibtisch" ] && strings -el "$schreibtisch" | grep -q "notenspiegel-starten.exe"'
pruefe "Arbeitsordner unverändert" '[ "$(bestand "$arbeitsordner")" = "$stand" ]'

echo "Stilles Entfernen"
wine "$(winepath -w "$programm/Deinstallieren.exe")" /S
# The uninstaller runs on from a copy in the temporary folder.
wineserver -w
pruefe "Programm entfernt" '[ ! -e "$programm" ]'
pruefe "Verknüpfungen entfernt" '[ ! -e "$startmenue" ] && [ ! -e "$schreibtisch" ]'
pruefe "Eintrag unter den Apps entfernt" '! wine reg query "$eintrag" >/dev/null 2>&1'
pruefe "Arbeitsordner Byte für Byte erhalten" '[ "$(bestand "$arbeitsordner")" = "$stand" ]'

echo "Zwei Installationen: die ältere entfernt, die neuere bleibt"
alt="$arbeit/Programme/Alt" neu="$arbeit/Programme/Neu"
wine "$setup" /S /DESKTOP "/D=$(winepath -w "$alt")"
wineserver -w
wine "$setup" /S "/D=$(winepath -w "$neu")"
wineserver -w
pruefe "beide installiert" '[ -f "$alt/notenspiegel.exe" ] && [ -f "$neu/notenspiegel.exe" ]'
wine "$(winepath -w "$alt/Deinstallieren.exe")" /S
wineserver -w
pruefe "die ältere entfernt, ihre Verknüpfung auf dem Desktop mit ihr" '[ ! -e "$alt" ] && [ ! -e "$schreibtisch" ]'
pruefe "Startmenü-Eintrag der neueren bleibt" '[ -f "$startmenue" ] && strings -el "$startmenue" | grep -qF "\\Neu\\"'
pruefe "Eintrag unter den Apps der neueren bleibt" '[ "$(unix "$(wert "$eintrag" InstallLocation)")" = "$neu" ]'
wine "$(winepath -w "$neu/Deinstallieren.exe")" /S
wineserver -w
pruefe "auch die neuere entfernt" '[ ! -e "$neu" ] && [ ! -e "$startmenue" ] && ! wine reg query "$eintrag" >/dev/null 2>&1'
pruefe "Arbeitsordner Byte für Byte erhalten" '[ "$(bestand "$arbeitsordner")" = "$stand" ]'

echo "Für alle Benutzer (Wine gibt jedem Programm Administratorrechte)"
wine "$setup" /S /ALLUSERS
wineserver -w
alle=$(unix "$(windows ProgramFiles)\\Notenspiegel")
allestart=$(unix "$(windows ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs")/Notenspiegel.lnk
pruefe "Programm in den Programmen des Rechners" '[ -f "$alle/notenspiegel.exe" ] && [ -f "$alle/notenspiegel-starten.exe" ]'
pruefe "Startmenü-Eintrag für alle" '[ -f "$allestart" ] && [ ! -e "$startmenue" ]'
pruefe "Eintrag unter den Apps des Rechners, keiner des Benutzers" \
    '[ "$(unix "$(wert "HKLM${eintrag#HKCU}" InstallLocation)")" = "$alle" ] && ! wine reg query "$eintrag" >/dev/null 2>&1'
wine "$(winepath -w "$alle/Deinstallieren.exe")" /S
wineserver -w
pruefe "für alle entfernt" '[ ! -e "$alle" ] && [ ! -e "$allestart" ] && ! wine reg query "HKLM${eintrag#HKCU}" >/dev/null 2>&1'
pruefe "Arbeitsordner Byte für Byte erhalten" '[ "$(bestand "$arbeitsordner")" = "$stand" ]'

echo "Der portable Ordner aus dem ZIP, auf einem USB-Stick"
stick="$arbeit/USB-Stick"
mkdir -p "$stick"
unzip -q "$zip" -d "$stick"
portabel="$stick/Notenspiegel"
pruefe "ZIP enthält den Programmordner mit Vordruck und Logo" \
    '[ -f "$portabel/notenspiegel.exe" ] && cmp -s "$portabel/Formular.jpg" "$ordner/Formular.jpg" && cmp -s "$portabel/logo.gif" "$ordner/logo.gif"'
pruefe "ZIP ohne den Starter des Startmenüs" '[ ! -e "$portabel/notenspiegel-starten.exe" ]'
printf '2\r\n5\r\n8\r\n6\r\n3\r\n1\r\nKRÜ\r\n10\r\nb\r\n27\r\n2\r\nMathematik\r\n12.03.2024\r\n0\r\n1.0\r\nlogo.gif' \
    >"$portabel/kalvoria.txt"
dokumentestand=$(bestand "$dokumente")
# A double-click in Explorer starts the program in its own folder.
(cd "$portabel" && exec wine notenspiegel.exe >"$arbeit/portabel.txt" 2>&1) &
for i in $(seq 30); do [ -n "$(formular 2>/dev/null)" ] && break; sleep 1; done
pruefe "Formular erscheint" 'warte_auf 1 formular'
zeige_diagramm "$(formular | head -1)"
pruefe "Diagramm erscheint" 'warte_auf 1 diagramme'
pdf="$portabel/Formular_Mathematik_10_b.pdf"
speichere_und_warte "$pdf"
pruefe "Bild und PDF im entpackten Ordner" '[ -s "$pdf" ] && [ -s "$portabel/Mathematik_10_b_(12.03.2024)_KRÜ.png" ]'
pruefe "PDF über dem mitgelieferten Vordruck" \
    '[ "$(pdfimages -list "$pdf" 2>/dev/null | awk "NR == 3 {print \$4, \$5}")" = "1240 1754" ]'
pruefe "Dokumente-Ordner unberührt" '[ "$(bestand "$dokumente")" = "$dokumentestand" ]'
schliesse_alle

echo "Installation mit dem Assistenten, wie eine Lehrkraft sie macht"
stand=$(bestand "$arbeitsordner")
wine "$setup" >/dev/null 2>&1 &
assistent() { xdotool search --onlyvisible --name "^Notenspiegel $version installieren\$"; }
for i in $(seq 30); do [ -n "$(assistent 2>/dev/null)" ] && break; sleep 1; done
pruefe "Assistent erscheint" '[ -n "$(assistent)" ]'
xdotool windowactivate --sync "$(assistent | head -1)" 2>/dev/null
# Welcome, Weiter; the components, where the desktop shortcut is ticked; the folder, Installieren;
# the last page, Fertigstellen with "Notenspiegel jetzt starten" ticked.
seite() { wine "$fenstertexte" "Notenspiegel $version installieren" 2>/dev/null | tr -d '\r'; }
# The program's folder in MB with one decimal, as the wizard rounds it; the launcher adds a few
# hundred KB, and each file is counted in whole KB.
megabyte=$(( ($(du -sk --apparent-size "$ordner" | cut -f1) + 51) * 10 / 1024 ))
for taste in Return Down space; do
    xdotool key "$taste"
    sleep 1
done
komponenten=$(seite)
pruefe "Komponenten: „Benötigter Speicher“ mit Komma, etwa ${megabyte:0:-1},${megabyte: -1} MB ($(grep Speicher <<<"$komponenten"))" \
    'zahl=$(sed -n "s/^Benötigter Speicher: \([0-9]*\),\([0-9]\) MB$/\1\2/p" <<<"$komponenten") &&
     [ -n "$zahl" ] && [ $(( zahl - megabyte )) -ge -5 ] && [ $(( zahl - megabyte )) -le 5 ]'
xdotool key Return
sleep 1
zielordner=$(seite)
pruefe "Zielordner: beide Zeilen mit Komma ($(grep Speicher <<<"$zielordner" | tr '\n' ' '))" \
    'grep -qx "Benötigter Speicher: [0-9]*,[0-9] MB" <<<"$zielordner" &&
     grep -qx "Verfügbarer Speicher: [0-9]*,[0-9] [KMG]B" <<<"$zielordner" && ! grep -q "Speicher: .*\." <<<"$zielordner"'
xdotool key Return
sleep 1
for i in $(seq 30); do [ -f "$programm/notenspiegel-starten.exe" ] && break; sleep 1; done
sleep 1
xdotool key Return
pruefe "Formular erscheint nach Fertigstellen" 'warte_auf 1 formular && gezeichnet'
pruefe "Programm, Startmenü-Eintrag und angekreuzte Verknüpfung auf dem Desktop" \
    '[ -f "$programm/notenspiegel.exe" ] && [ -f "$startmenue" ] && [ -f "$schreibtisch" ]'
schliesse_alle
pruefe "Arbeitsordner unverändert" '[ "$(bestand "$arbeitsordner")" = "$stand" ]'

[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
