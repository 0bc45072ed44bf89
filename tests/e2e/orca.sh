#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the real Orca says, in German: the first field's text, whole, and the subject, once, when
# the form opens; each subject on the way through the menu (Alt+F, arrow key, first letters) and
# the chosen one after Enter; when a chart window opens and when the teacher asks again
# (KP_Enter): the window's title, the save button, then the chart in one sentence; after Strg+S
# where the picture and the PDF went; the entries of the chart window's context menu (Shift+F10).
# Orca, speech-dispatcher and espeak-ng run in a private D-Bus session with the AT-SPI bus;
# speech goes to a silent ALSA device; every "SPEECH OUTPUT:" line of Orca's debug log is
# one utterance.
set -u
source "$(dirname "$0")/xhilfen.sh"
for befehl in orca speech-dispatcher espeak-ng dbus-run-session localedef; do
    if ! command -v "$befehl" >/dev/null; then
        echo "braucht orca, speech-dispatcher, espeak-ng, dbus und locales"
        exit 77
    fi
done
if [ ! -x /usr/libexec/at-spi-bus-launcher ] || [ ! -f /usr/share/i18n/locales/de_DE ]; then
    echo "braucht at-spi2-core und locales"
    exit 77
fi
programm=$1
vorlage="$(cd "$(dirname "$0")/../.." && pwd)/assets/Formular.jpg"
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner" || exit 1
# The working folder where the launcher puts it, with the shipped template and the worked
# example's last inputs: 27 students, 2 of them absent.
arbeit="$ordner/home/Dokumente/Notenspiegel"
mkdir -p "$arbeit"
cp "$vorlage" "$arbeit/"
printf '2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n27\n2\nMathematik\n12.03.2024\n0\n1.0\nlogo.gif' >"$arbeit/kalvoria.txt"

# German speech without touching the system: the locale built here, speech-dispatcher's
# settings and a silent sound device in a private home.
mkdir -p locale home/.config/speech-dispatcher laufzeit
chmod 700 laufzeit
localedef -i de_DE -f UTF-8 "$ordner/locale/de_DE.UTF-8" 2>/dev/null
export LOCPATH=$ordner/locale LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de
export HOME=$ordner/home XDG_RUNTIME_DIR=$ordner/laufzeit
cat >home/.config/speech-dispatcher/speechd.conf <<'ENDE'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
ENDE
printf 'pcm.!default { type null }\n' >home/.asoundrc

# Orca ends every other Orca of the same user that it finds by its process name, in any session,
# and won't start beside one: so the screen-reader tests of two builds on one machine ended each
# other. Orca's own launcher, with a process name of this run's own.
name="orca-$$"
orca=$ordner/$name
sed -e "s/setProcessName('orca')/setProcessName('$name')/" -e "s/-x orca'/-x $name'/" "$(command -v orca)" >"$orca"
if [ "$(grep -c -e "setProcessName('$name')" -e "-x $name'" "$orca")" -ne 2 ]; then
    echo "FEHLER: Orcas Startprogramm ist anders als erwartet"
    exit 1
fi

# One session: the keys, with Orca listening; it fails where Orca was gone before its end.
hoere() {
# shellcheck disable=SC2016
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    bus=$!
    sleep 0.5
    /usr/bin/python3 "$3" --debug-file="$PWD/orca.log" >orca.aus 2>&1 &
    orca=$!
    sleep 5
    (cd "$2" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1") >aus.txt 2>&1 &
    pid=$!
    # Each key goes through Orca first; the pauses let it speak before the next one.
    for i in $(seq 100); do
        form=$(xdotool search --onlyvisible --name "^LEK / Klassenarbeit / Klausur$" 2>/dev/null) && break
        sleep 0.1
    done
    xdotool windowactivate --sync "$form"
    sleep 2
    xdotool key shift+Tab   # from the first field round to "Anzeige"
    sleep 2
    xdotool key space
    sleep 6                 # a busy machine: the chart window and Orca both take their time
    xdotool key KP_Enter    # where am I: the focused button again
    sleep 4
    xdotool key ctrl+s      # saved: said, not shown
    sleep 4
    xdotool key shift+F10   # the context menu, on its first entry, then the other two
    sleep 2.5
    xdotool key Down
    sleep 1.5
    xdotool key Down
    sleep 1.5
    xdotool key Escape
    sleep 1.5
    # Back in the form: a subject by Alt+F, an arrow key and first letters.
    xdotool windowactivate --sync "$form"
    sleep 2
    for taste in alt+f Down m m Return; do
        xdotool key "$taste"
        sleep 1.5
    done
    sleep 1.5
    status=0
    kill -0 "$orca" 2>/dev/null || status=1
    # Orca writes the end of its debug log only when it shuts down, which it does on SIGTERM
    # (the Orca of Debian 12 has no --quit): the last utterances are lost if it is killed first.
    kill -TERM "$orca" 2>/dev/null
    for i in $(seq 100); do
        kill -0 "$orca" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" "$bus" 2>/dev/null
    sleep 0.5
    kill -9 "$orca" 2>/dev/null
    exit $status
 ' orca "$programm" "$arbeit" "$orca" 2> >(grep -v "fd limit\|dconf" >&2)
local status=$?
local pidfile
for pidfile in laufzeit/speech-dispatcher/*.pid laufzeit/speech-dispatcher/pid/*.pid; do
    [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null
done
return $status
}

if ! hoere; then
    echo "FEHLER: Orca endete vor dem Ende der Sitzung"
    exit 1
fi

sed -n "s/.*SPEECH OUTPUT: '\(.*\)' *{'established.*/\1/p" orca.log >gesagt.txt
satz="Mathematik 10 b (12.03.2024) KRÜ. Note 1: 2, Note 2: 5, Note 3: 8, Note 4: 6, Note 5: 3, Note 6: 1. Durchschnitt 3,24, Notenstufe III. Median: Note 3. Noten 5 und 6: 4 von 25, 16 Prozent."
# The form opens with the focus in the date of the exam: its name, then its text to the last digit,
# then the subject, which no Tab reaches; once, though the form is active twice.
pruefe "Datum ganz vorgelesen" 'grep -x -A1 "Datum der Arbeit: Text\." gesagt.txt | tail -n 1 | grep -qxF "12.03.2024."'
pruefe "Fach beim Öffnen" 'sed "/^Notenspiegel\.$/q" gesagt.txt | grep -qxF "Benachrichtigung Fach: Mathematik."'
pruefe "Fach nur einmal angesagt" '[ "$(grep -cxF "Benachrichtigung Fach: Mathematik." gesagt.txt)" -eq 1 ]'
# The subject menu: every entry on the way, then the chosen subject after Enter.
# Orca echoes each typed letter ("m ") between them.
pruefe "Fächer auf dem Weg" 'grep -vx "m " gesagt.txt | grep -x -A3 "Alt-Griechisch\." | tr "\n" "|" | grep -qxF "Alt-Griechisch.|Astronomie.|Mathematik.|Musik.|"'
pruefe "das neue Fach nach Enter" 'sed -n "/^Musik\.$/,\$p" gesagt.txt | grep -A4 -x "Enter " | grep -qxF "Benachrichtigung Fach: Musik."'
# The window opens: its title, the focused button, then the chart.
pruefe "Titel, Knopf und Satz nacheinander: $(cat gesagt.txt)" \
    'grep -x -A2 "Notenspiegel\." gesagt.txt | tr "\n" "|" | grep -qxF "Notenspiegel.|Als Bild und PDF abspeichern Druckknopf.|$satz|"'
# Asked again, Orca reads the focused button with the sentence once more.
pruefe "Satz auf Nachfrage" \
    'grep -A1 "^Enter $" gesagt.txt | grep -qxF "Als Bild und PDF abspeichern Druckknopf $satz"'
# Strg+S: where the files went, the folder as the file manager shows it.
pruefe "Speichern angesagt" 'grep -qxF "Benachrichtigung Bild und PDF gespeichert in ~/Dokumente/Notenspiegel." gesagt.txt'
pruefe "PDF geschrieben" '[ -s "$arbeit/Formular_Mathematik_10_b.pdf" ]'
# Shift+F10: the menu's three entries, the last two open once saved.
pruefe "Kontextmenü vorgelesen" \
    'grep -x -A3 "Umschalt links " gesagt.txt | tr "\n" "|" | grep -qF "Umschalt links |Bild kopieren.|PDF öffnen.|Ordner öffnen.|"'
[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
