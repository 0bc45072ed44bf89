#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build under Wine in a private Xvfb with openbox and a private Wine prefix:
# its tests through CTest, then the end-to-end run of the folder's notenspiegel.exe, a save from
# a drive's root, its windows at 100 to 200 % display scaling with a task bar, and the installer
# and portable ZIP.
# Usage: unter_wine.sh BAUORDNER NOTENSPIEGELORDNER QTPRAEFIX SETUP.EXE ZIP
set -Eeuo pipefail
# A step that fails without a word of its own still says where.
trap 'echo "unter_wine.sh: Zeile $LINENO ist fehlgeschlagen." >&2' ERR
bau=$(realpath "$1") ordner=$(realpath "$2") praefix=$(realpath "$3") setup=$(realpath "$4") zip=$(realpath "$5")
hier=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$hier/../../scripts/xsitzung.sh"
starte_xsitzung 1920x1080

export WINEPREFIX="$XDG_RUNTIME_DIR/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# Wine's own processes of the private prefix end with the tests, before the prefix goes.
trap 'wineserver -k 2>/dev/null || true; beende_xsitzung' EXIT
wine_protokoll="$XDG_RUNTIME_DIR/wine.log"
wine_fehlgeschlagen() {
    echo "Der Wine-Präfix ließ sich nicht einrichten:" >&2
    cat "$wine_protokoll" >&2
    exit 1
}
wineboot -i >"$wine_protokoll" 2>&1 || wine_fehlgeschlagen
# Arial, the chart's font, as the metric-compatible Liberation Sans: a picture like Windows'.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f \
    >>"$wine_protokoll" 2>&1 || wine_fehlgeschlagen
# The interface font, which Qt takes from the system's message font (Wine's Tahoma), as DejaVu
# Sans. Qt's DirectWrite engine under Wine draws no capital I at the interface size in Tahoma or
# Liberation Sans ("B TTE DAS FACH AUSWÄHLEN", " nformatik"); with Qt's FreeType engine and in
# winecfg's GDI dialogs it is there, so the fault is Wine's, and only a font set here makes the
# screenshots of the Windows build true. Wine's font replacements can't stand in for a font it
# has, so the message, menu, status and icon fonts are set as Windows keeps them: a LOGFONTW each.
ui_schrift=$(/usr/bin/python3 -c 'import struct; print((struct.pack("<5l8B", -11, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0)
    + "DejaVu Sans".encode("utf-16-le").ljust(64, b"\0")).hex())')
for schrift in MessageFont MenuFont StatusFont IconFont SmCaptionFont; do
    wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v "$schrift" /t REG_BINARY /d "$ui_schrift" /f \
        >>"$wine_protokoll" 2>&1 || wine_fehlgeschlagen
done
wineserver -w

mingw=x86_64-w64-mingw32
laufzeit=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(winepath -w "$praefix/bin");$(winepath -w "$laufzeit");$(winepath -w /usr/$mingw/lib)"
echo "Tests der Windows-Fassung unter Wine"
# Qt's test output doesn't reach a pipe under Wine: a failed test runs again into a file.
if ! (cd "$bau" && ctest -j "${NOTENSPIEGEL_JOBS:-$(nproc)}" --timeout 300); then
    for test in $(cd "$bau" && ctest -N --rerun-failed | sed -n 's/^ *Test *#[0-9]*: //p'); do
        (cd "$bau" && env QT_QPA_PLATFORM=offscreen NOTENSPIEGEL_SOURCE_DIR="$(cd "$hier/../.." && pwd)" \
            "$hier/wine_start.sh" "$test.exe" -o "$test.txt,txt" >/dev/null 2>&1) || true
        grep -v '^PASS' "$bau/$test.txt" >&2 || true
    done
    exit 1
fi

echo "Ende-zu-Ende unter Wine"
bash "$hier/ende_zu_ende.sh" "$ordner" "$bau/tests/windows/dateihalter.exe" "$bau/tests/windows/browserattrappe.exe"

echo "Arbeitsordner in der Wurzel eines Laufwerks unter Wine"
bash "$hier/laufwerkswurzel.sh" "$ordner"

echo "Bildschirmskalierung unter Wine"
bash "$hier/skalierung.sh" "$ordner" "$bau/tests/windows/bildpruefung.exe"

echo "Installation und portabler Ordner unter Wine"
bash "$hier/installation.sh" "$setup" "$zip" "$ordner" "$bau/tests/windows/fenstertexte.exe"
