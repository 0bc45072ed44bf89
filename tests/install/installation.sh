#!/usr/bin/env bash
# Installs Notenspiegel into a throw-away folder and checks what a teacher's desktop gets: the
# layout, the desktop entry, the icon, and the launcher starting the program in ~/Notenspiegel.
# Usage: installation.sh prefix|paket BAUORDNER QUELLORDNER VERSION CPACK
set -u
art=$1 bau=$2 quelle=$3 version=$4 cpack=$5
tmp=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }

fehlend=()
command -v desktop-file-validate >/dev/null || fehlend+=(desktop-file-utils)
if [ "$art" = paket ]; then
    command -v dpkg-shlibdeps >/dev/null || fehlend+=(dpkg-dev)
fi
if [ ${#fehlend[@]} -gt 0 ]; then
    echo "FEHLER: es fehlen Pakete: apt-get install ${fehlend[*]}"
    exit 1
fi

if [ "$art" = prefix ]; then
    prefix="$tmp/P"
    if ! cmake --install "$bau" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
        cat "$tmp/install.log"
        echo "FEHLER: cmake --install"
        exit 1
    fi
else
    if ! "$cpack" --config "$bau/CPackConfig.cmake" -B "$tmp/pakete" >"$tmp/cpack.log" 2>&1; then
        cat "$tmp/cpack.log"
        echo "FEHLER: cpack"
        exit 1
    fi
    deb="$tmp/pakete/notenspiegel_${version}_amd64.deb"
    pruefe "Paketname $(ls "$tmp/pakete"/*.deb 2>/dev/null)" '[ -f "$deb" ] && [ "$(ls "$tmp/pakete"/*.deb | wc -l)" -eq 1 ]'
    [ -f "$deb" ] || exit 1
    feld() { dpkg-deb -f "$deb" "$1"; }
    pruefe "Package" '[ "$(feld Package)" = notenspiegel ]'
    pruefe "Version $(feld Version)" '[ "$(feld Version)" = "$version" ]'
    pruefe "Architecture" '[ "$(feld Architecture)" = amd64 ]'
    # The package names in Depends, without their version bounds.
    abhaengig=$(feld Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
    hat() { local name; for name in $abhaengig; do [[ $name == $1 ]] && return 0; done; return 1; }
    for muster in fonts-liberation qt6-wayland libqt6widgets6 libqt6gui6 libqt6core6 'libhpdf-[0-9]*' 'libstdc++6' libc6; do
        pruefe "Depends nennt $muster: $(feld Depends)" 'hat "$muster"'
    done
    # Everything lies under /usr and belongs to root.
    inhalt=$(dpkg-deb -c "$deb")
    pruefe "nur unter /usr" '! awk "{print \$6}" <<<"$inhalt" | grep -v "^\./usr/"'
    pruefe "alles gehört root" '! awk "{print \$2}" <<<"$inhalt" | grep -v "^root/root$"'
    dpkg -x "$deb" "$tmp/wurzel"
    prefix="$tmp/wurzel/usr"
fi

# Layout.
for datei in bin/notenspiegel bin/notenspiegel-starten; do
    pruefe "$datei ausführbar" '[ -f "$prefix/$datei" ] && [ -x "$prefix/$datei" ]'
done
for datei in Formular.jpg logo.gif; do
    pruefe "share/notenspiegel/$datei wie im Quellbaum" 'cmp -s "$prefix/share/notenspiegel/$datei" "$quelle/assets/$datei"'
done
icon="$prefix/share/icons/hicolor/64x64/apps/notenspiegel.png"
# PNG signature, then IHDR with width and height 64 as 32-bit big-endian numbers.
pruefe "Icon ist ein PNG mit 64×64" '[ "$(od -An -tx1 -N24 "$icon" 2>/dev/null | tr -d " \n")" = 89504e470d0a1a0a0000000d494844520000004000000040 ]'

# The desktop entry: valid, German, and pointing at what was installed.
eintrag="$prefix/share/applications/notenspiegel.desktop"
pruefe "Desktop-Eintrag vorhanden" '[ -f "$eintrag" ]'
pruefung=$(desktop-file-validate "$eintrag" 2>&1)
gueltig=$?
# Hints (such as two main categories, which is meant) are no faults.
pruefe "desktop-file-validate: $pruefung" '[ $gueltig -eq 0 ] && ! grep -qE "(error|warning):" <<<"$pruefung"'
schluessel() { sed -n "s/^$1=//p" "$eintrag"; }
pruefe "Name" '[ "$(schluessel Name)" = Notenspiegel ]'
pruefe "Comment deutsch: $(schluessel Comment)" '[[ "$(schluessel Comment)" == *Klassenarbeit* ]]'
pruefe "Categories" '[ "$(schluessel Categories)" = "Education;Office;" ]'
pruefe "Exec startet den Starter" '[ "$(schluessel Exec)" = notenspiegel-starten ] && [ -x "$prefix/bin/$(schluessel Exec)" ]'
pruefe "Icon im hicolor-Thema" '[ "$(schluessel Icon)" = notenspiegel ] && [ -f "$prefix/share/icons/hicolor/64x64/apps/$(schluessel Icon).png" ]'
pruefe "Terminal=false" '[ "$(schluessel Terminal)" = false ]'

# The launcher, run from / in a fresh home: it makes ~/Notenspiegel, fills it and starts the
# program there, which then stays up with the form.
mkdir -m 700 "$tmp/laufzeit"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/laufzeit"
export HOME="$tmp/heim"
mkdir "$HOME"
ordner="$HOME/Notenspiegel"
programm=$(readlink -f "$prefix/bin/notenspiegel")
(cd / && exec "$prefix/bin/notenspiegel-starten" >"$tmp/aus.txt" 2>"$tmp/err.txt") &
pid=$!
for i in $(seq 50); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$programm" ] && break
    sleep 0.1
done
pruefe "Starter wird zum Programm ($(readlink "/proc/$pid/exe"))" '[ "$(readlink "/proc/$pid/exe")" = "$programm" ]'
pruefe "Programm läuft in ~/Notenspiegel ($(readlink "/proc/$pid/cwd"))" '[ "$(readlink "/proc/$pid/cwd")" = "$(readlink -f "$ordner")" ]'
sleep 1
pruefe "Programm läuft nach 1 s noch" 'kill -0 $pid 2>/dev/null'
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=""
for datei in Formular.jpg logo.gif; do
    pruefe "$datei nach ~/Notenspiegel kopiert" 'cmp -s "$ordner/$datei" "$quelle/assets/$datei"'
done
# The offscreen platform's one notice about window size hints is no error of the program.
pruefe "keine Ausgabe: $(cat "$tmp/aus.txt" "$tmp/err.txt")" '[ ! -s "$tmp/aus.txt" ] && ! grep -v "^This plugin does not support propagateSizeHints()$" "$tmp/err.txt"'

# The teacher's own files stay: an own template, a logo link that points nowhere yet. The
# program reads its last inputs from that folder too (here one it can't read).
printf 'eigene Vorlage' >"$ordner/Formular.jpg"
rm "$ordner/logo.gif"
mkdir "$tmp/anderswo"
ln -s "$tmp/anderswo/logo.gif" "$ordner/logo.gif"
mkdir "$ordner/kalvoria.txt"
(cd / && timeout -s TERM 2 "$prefix/bin/notenspiegel-starten" >"$tmp/aus.txt" 2>"$tmp/err.txt")
status=$?
pruefe "läuft bis zum Ende der Frist (124), Status $status" '[ $status -eq 124 ]'
pruefe "eigene Vorlage bleibt" '[ "$(cat "$ordner/Formular.jpg")" = "eigene Vorlage" ]'
pruefe "Verweis bleibt und nichts wird durch ihn geschrieben" '[ -L "$ordner/logo.gif" ] && [ ! -e "$tmp/anderswo/logo.gif" ]'
pruefe "liest kalvoria.txt in ~/Notenspiegel: $(cat "$tmp/aus.txt")" '[ "$(cat "$tmp/aus.txt")" = "Lesevorgang nicht erfolgreich." ]'

# A file where the folder should be: the launcher stops with a message and starts nothing.
rm -rf "$ordner"
printf 'x' >"$ordner"
(cd / && timeout -s TERM 2 "$prefix/bin/notenspiegel-starten" >"$tmp/aus.txt" 2>"$tmp/err.txt")
status=$?
pruefe "Ordner ist eine Datei: Fehler (Status $status)" '[ $status -ne 0 ] && [ $status -ne 124 ] && [ -s "$tmp/err.txt" ]'

[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
