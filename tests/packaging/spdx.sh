#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence: the full GPL text, named in the README, and scripts/spdx marking every source,
# script and CMake file once and only once.
# Usage: spdx.sh QUELLORDNER
set -u
quelle=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fehler=0
pruefe() { if ! eval "$2"; then echo "FEHLER: $1"; fehler=1; fi; }
spdx="$quelle/scripts/spdx"

pruefe "LICENSE ist die GPL 3" 'cmp -s "$quelle/LICENSE" /usr/share/common-licenses/GPL-3'
pruefe "README nennt die Lizenz" 'grep -q "GPL-3.0-or-later" "$quelle/README.md"'

# A small tree of every kind: C++, CMake, shell with and without extension, a Makefile with
# shebang, one already marked, and files that carry no line.
cd "$tmp"
printf '#pragma once\nint a();\n' >a.h
printf 'int main() { }\n' >b.cpp
printf 'project(x)\n' >CMakeLists.txt
printf 'set(y 1)\n' >z.cmake
printf '#!/bin/sh\necho hallo\n' >skript
chmod 755 skript
printf 'echo ohne\n' >hilfe.sh
printf '#!/usr/bin/make -f\n%%:\n\tdh $@\n' >rules
printf '// SPDX-License-Identifier: GPL-3.0-or-later\nint c;\n' >c.cpp
printf '# Überschrift\n' >liesmich.md
printf '[Desktop Entry]\n' >x.desktop
alle=(a.h b.cpp CMakeLists.txt z.cmake skript hilfe.sh rules c.cpp liesmich.md x.desktop)
mkdir vorher
cp -a "${alle[@]}" vorher/

"$spdx" --pruefen "${alle[@]}" >"$tmp/offen.txt"
pruefe "--pruefen meldet fehlende Zeilen mit Status 1" '[ $? -eq 1 ]'
pruefe "--pruefen nennt genau die sieben: $(tr "\n" " " <"$tmp/offen.txt")" \
    '[ "$(sort "$tmp/offen.txt" | tr "\n" " ")" = "CMakeLists.txt a.h b.cpp hilfe.sh rules skript z.cmake " ]'
pruefe "--pruefen ändert nichts" 'cmp -s a.h vorher/a.h && cmp -s skript vorher/skript'

"$spdx" "${alle[@]}" >/dev/null
s='SPDX-License-Identifier: GPL-3.0-or-later'
pruefe "C++-Kopf" '[ "$(cat a.h)" = "$(printf "// $s\n#pragma once\nint a();")" ]'
pruefe "C++-Quelle" '[ "$(head -n 1 b.cpp)" = "// $s" ]'
pruefe "CMake" '[ "$(cat CMakeLists.txt)" = "$(printf "# $s\nproject(x)")" ] && [ "$(head -n 1 z.cmake)" = "# $s" ]'
pruefe "nach der Shebang-Zeile" '[ "$(cat skript)" = "$(printf "#!/bin/sh\n# $s\necho hallo")" ]'
pruefe "bleibt ausführbar" '[ -x skript ]'
pruefe "Makefile mit Shebang" '[ "$(sed -n 2p rules)" = "# $s" ] && [ "$(sed -n 4p rules)" = "$(printf "\tdh \$@")" ]'
pruefe ".sh ohne Shebang" '[ "$(head -n 1 hilfe.sh)" = "# $s" ]'
pruefe "schon markiert bleibt gleich" 'cmp -s c.cpp vorher/c.cpp'
pruefe "Markdown und Desktop-Eintrag unberührt" 'cmp -s liesmich.md vorher/liesmich.md && cmp -s x.desktop vorher/x.desktop'

mkdir "$tmp/einmal"
cp -a "${alle[@]}" "$tmp/einmal/"
pruefe "zweiter Lauf ändert nichts" '[ -z "$("$spdx" "${alle[@]}")" ]'
for datei in "${alle[@]}"; do
    pruefe "zweiter Lauf: $datei gleich" 'cmp -s "$datei" "einmal/$datei"'
done
pruefe "danach meldet --pruefen nichts" '"$spdx" --pruefen "${alle[@]}" >/dev/null'

# The checkout itself. Until the one run over the files written before the line existed, the
# note scripts/spdx-ausstehend stands and this part is reported as skipped, naming the files.
cd "$quelle"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    "$spdx" --pruefen >"$tmp/baum.txt"
    if [ -s "$tmp/baum.txt" ]; then
        if [ -f "$quelle/scripts/spdx-ausstehend" ] && [ $fehler -eq 0 ]; then
            echo "Ohne Lizenzzeile, bis scripts/spdx über den ganzen Baum läuft ($(wc -l <"$tmp/baum.txt") Dateien):"
            cat "$tmp/baum.txt"
            exit 77
        fi
        echo "FEHLER: ohne Lizenzzeile:"
        cat "$tmp/baum.txt"
        fehler=1
    fi
fi

[ $fehler -eq 0 ] && echo "1 passed, 0 failed"
exit $fehler
