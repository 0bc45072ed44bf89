#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs Notenspiegel into a throw-away folder and checks what a teacher's desktop gets: the
# layout, the desktop entry, the icons, the AppStream metainfo, the manual pages, the dynamic
# section of the binaries, and the launcher setting up the working folder in the documents
# folder and starting the program there. "paket" builds the Debian package with scripts/package
# and checks its fields and lintian first.
# Usage: installation.sh prefix|paket BAUORDNER QUELLORDNER VERSION
set -u
art=$1 bau=$2 quelle=$3 version=$4
tmp=$(mktemp -d)
# The launcher's tests run it as the user nobody too.
chmod 755 "$tmp"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }

fehlend=()
for befehl in desktop-file-validate:desktop-file-utils appstreamcli:appstream readelf:binutils man:man-db \
    lintian:lintian dpkg-buildpackage:dpkg-dev dh:debhelper; do
    command -v "${befehl%%:*}" >/dev/null || fehlend+=("${befehl#*:}")
done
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
    if ! bash "$quelle/scripts/package" "$tmp/pakete" >"$tmp/paket.log" 2>&1; then
        cat "$tmp/paket.log"
        echo "FEHLER: scripts/package"
        exit 1
    fi
    deb="$tmp/pakete/notenspiegel_${version}_amd64.deb"
    pruefe "scripts/package nennt das Paket: $(tail -n 1 "$tmp/paket.log")" '[ "$(tail -n 1 "$tmp/paket.log")" = "$deb" ]'
    [ -f "$deb" ] || exit 1
    pruefe "alle Ergebnisse im Zielordner" '[ -f "${deb%.deb}.changes" ] && [ -f "${deb%.deb}.buildinfo" ] && [ "$(ls "$tmp" | tr "\n" " ")" = "paket.log pakete " ]'
    pruefe "nichts neben dem Quellbaum" '! ls "$quelle"/../notenspiegel_* "$quelle"/../notenspiegel-dbgsym_* >/dev/null 2>&1'
    feld() { dpkg-deb -f "$deb" "$1"; }
    pruefe "Package" '[ "$(feld Package)" = notenspiegel ]'
    pruefe "Version $(feld Version)" '[ "$(feld Version)" = "$version" ]'
    pruefe "Architecture" '[ "$(feld Architecture)" = amd64 ]'
    pruefe "Section" '[ "$(feld Section)" = education ]'
    pruefe "Beschreibung beginnt nicht mit dem Paketnamen" '[[ "$(feld Description | head -n 1)" != notenspiegel* ]]'
    # The package names in a field, without their version bounds.
    namen() { feld "$1" | tr ',' '\n' | sed 's/^ *//; s/ .*//'; }
    hat() { local name; for name in $(namen "$1"); do [[ $name == $2 ]] && return 0; done; return 1; }
    for muster in fonts-liberation libqt6widgets6 libqt6gui6 libqt6core6 'libstdc++6' libc6; do
        pruefe "Depends nennt $muster: $(feld Depends)" 'hat Depends "$muster"'
    done
    for muster in qt6-translations-l10n qt6-wayland; do
        pruefe "Recommends nennt $muster: $(feld Recommends)" 'hat Recommends "$muster"'
    done
    # Everything lies under /usr and belongs to root.
    inhalt=$(dpkg-deb -c "$deb")
    pruefe "nur unter /usr" '! awk "{print \$6}" <<<"$inhalt" | grep -v "^\./usr/" | grep -qvx "\./"'
    pruefe "alles gehört root" '! awk "{print \$2}" <<<"$inhalt" | grep -v "^root/root$"'
    pruefe "copyright und changelog" 'grep -q "^\./usr/share/doc/notenspiegel/copyright$" <(awk "{print \$6}" <<<"$inhalt") && grep -q "changelog.gz$" <<<"$inhalt"'
    # Errors and warnings fail; pedantic and informational tags are listed for the record.
    lintian --fail-on error,warning --pedantic --info "$deb" "$tmp/pakete/notenspiegel_${version}_amd64.changes" \
        >"$tmp/lintian.txt" 2>&1
    status=$?
    grep -v 'running with root privileges' "$tmp/lintian.txt"
    pruefe "lintian ohne Fehler und Warnungen (Status $status)" '[ $status -eq 0 ] && ! grep -qE "^[EW]: " "$tmp/lintian.txt"'
    dpkg -x "$deb" "$tmp/wurzel"
    prefix="$tmp/wurzel/usr"
fi

# Layout.
for datei in bin/notenspiegel bin/notenspiegel-starten; do
    pruefe "$datei ausführbar" '[ -f "$prefix/$datei" ] && [ -x "$prefix/$datei" ]'
    # An empty or relative search path entry would load libraries from the working folder.
    pfade=$(readelf -d "$prefix/$datei" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p')
    pruefe "$datei: RUNPATH ohne leere oder relative Einträge: '$pfade'" \
        '! tr ":" "\n" <<<"$pfade" | grep -qv "^/" || [ -z "$pfade" ]'
    if [ "$art" = paket ]; then
        pruefe "$datei: gehärtet mit BIND_NOW und PIE" 'readelf -d "$prefix/$datei" | grep -q "FLAGS_1.*NOW.*PIE"'
    fi
done
for datei in Formular.jpg logo.gif; do
    pruefe "share/notenspiegel/$datei wie im Quellbaum" 'cmp -s "$prefix/share/notenspiegel/$datei" "$quelle/assets/$datei"'
done
pruefe "Anleitung" 'cmp -s "$prefix/share/doc/notenspiegel/anleitung.md" "$quelle/docs/anleitung.md"'
# The page that F1 opens: the build's, with its four pictures inside and no file beside it.
html="$prefix/share/notenspiegel/anleitung.html"
pruefe "Anleitung als HTML wie im Bau" 'cmp -s "$html" "$bau/anleitung.html"'
pruefe "HTML-Anleitung mit ihren vier Bildern" '[ "$(grep -o "<img [^>]*src=\"data:image/png;base64," "$html" | wc -l)" -eq 4 ]'
pruefe "HTML-Anleitung ohne Bilder daneben" '! grep -qE "<img [^>]*src=\"[^d]" "$html"'
# Every link inside the page leads to one of its headings.
ziele_ohne_ueberschrift() {
    comm -23 <(grep -o 'href="#[^"]*"' "$html" | sed 's/^href="#//; s/"$//' | sort -u) \
        <(grep -o ' id="[^"]*"' "$html" | sed 's/^ id="//; s/"$//' | sort -u)
}
pruefe "Verweise der HTML-Anleitung ohne Ziel: $(ziele_ohne_ueberschrift | tr '\n' ' ')" '[ -z "$(ziele_ohne_ueberschrift)" ] && grep -q "href=\"#" "$html"'

# Icons: the drawing itself and PNGs of it at three sizes.
pruefe "Icon als SVG" 'cmp -s "$prefix/share/icons/hicolor/scalable/apps/notenspiegel.svg" "$quelle/assets/notenspiegel.svg"'
for groesse in 64 128 256; do
    icon="$prefix/share/icons/hicolor/${groesse}x${groesse}/apps/notenspiegel.png"
    # PNG signature, then IHDR with width and height as 32-bit big-endian numbers.
    kopf=$(printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$groesse" "$groesse")
    pruefe "Icon ist ein PNG mit ${groesse}×${groesse}" '[ "$(od -An -tx1 -N24 "$icon" 2>/dev/null | tr -d " \n")" = "$kopf" ]'
done

# The desktop entry: valid, German, and pointing at what was installed.
id=org.example.notenspiegel
eintrag="$prefix/share/applications/$id.desktop"
pruefe "Desktop-Eintrag vorhanden" '[ -f "$eintrag" ]'
pruefung=$(desktop-file-validate "$eintrag" 2>&1)
gueltig=$?
pruefe "desktop-file-validate: $pruefung" '[ $gueltig -eq 0 ] && [ -z "$pruefung" ]'
schluessel() { sed -n "s/^$1=//p" "$eintrag"; }
pruefe "Name" '[ "$(schluessel Name)" = Notenspiegel ]'
pruefe "Comment deutsch: $(schluessel Comment)" '[[ "$(schluessel Comment)" == *Klassenarbeit* ]]'
pruefe "Categories mit einer Hauptkategorie" '[ "$(schluessel Categories)" = "Education;X-Teaching;" ]'
pruefe "StartupWMClass ist die Fensterklasse" '[ "$(schluessel StartupWMClass)" = Notenspiegel ]'
pruefe "Exec startet den Starter" '[ "$(schluessel Exec)" = notenspiegel-starten ] && [ -x "$prefix/bin/$(schluessel Exec)" ]'
pruefe "Icon im hicolor-Thema" '[ "$(schluessel Icon)" = notenspiegel ] && [ -f "$prefix/share/icons/hicolor/scalable/apps/$(schluessel Icon).svg" ]'
pruefe "Terminal=false" '[ "$(schluessel Terminal)" = false ]'

# AppStream: valid, pedantic too, and naming the entry it describes.
info="$prefix/share/metainfo/$id.metainfo.xml"
appstreamcli validate --pedantic --no-net "$info" >"$tmp/appstream.txt" 2>&1
gueltig=$?
pruefe "appstreamcli validate --pedantic: $(cat "$tmp/appstream.txt")" '[ $gueltig -eq 0 ] && grep -q "Validation was successful" "$tmp/appstream.txt" && ! grep -qE "^ *[EWIP]:" "$tmp/appstream.txt"'
pruefe "AppStream-Kennung und Starter" 'grep -q "<id>$id</id>" "$info" && grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$info"'
pruefe "AppStream-Lizenz" 'grep -q "<project_license>GPL-3.0-or-later</project_license>" "$info"'

# Manual pages: German, compressed, without complaints from man.
for seite in notenspiegel notenspiegel-starten; do
    datei="$prefix/share/man/man1/$seite.1.gz"
    pruefe "Handbuchseite $seite gepackt" 'gzip -t "$datei" 2>/dev/null'
    warnungen=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$datei" 2>&1 >"$tmp/seite.txt")
    pruefe "man $seite ohne Warnungen: $warnungen" '[ -z "$warnungen" ]'
    pruefe "man $seite auf Deutsch mit Dateien und Rückgabewert" 'grep -q "BESCHREIBUNG" "$tmp/seite.txt" && grep -q "DATEIEN" "$tmp/seite.txt" && grep -q "RÜCKGABEWERT" "$tmp/seite.txt" && grep -q "Notenspiegel" "$tmp/seite.txt"'
done

# F1 in the installed program finds the installed page.
if [ -n "${DISPLAY:-}" ]; then
    bash "$quelle/tests/e2e/hilfe.sh" "$prefix/bin/notenspiegel" "$html" || { echo "FEHLER: F1"; fehler=1; }
fi

# The launcher as a teacher's desktop runs it.
bash "$quelle/tests/install/starter.sh" "$prefix" "$quelle" || fehler=1

[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
