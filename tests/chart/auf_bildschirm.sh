#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test on a private Xvfb of the given size with openbox, with a task bar of LEISTE pixels
# along the bottom where one is given, or on a private weston (whose panel is its own).
# Usage: auf_bildschirm.sh BREITExHOEHE[+LEISTE]|wayland[-BREITExHOEHE]|xwayland PROGRAMM [ARGUMENTE...]
set -u
quelle=$(cd "$(dirname "$0")/../.." && pwd)
art=$1
shift
case "$art" in
    wayland | wayland-*)
        source "$quelle/scripts/westonsitzung.sh"
        groesse=1920x1080
        [ "$art" != wayland ] && groesse=${art#wayland-}
        starte_westonsitzung "$groesse" || exit 1
        export QT_QPA_PLATFORM=wayland
        ;;
    xwayland)
        source "$quelle/scripts/westonsitzung.sh"
        starte_westonsitzung --xwayland || exit 1
        export QT_QPA_PLATFORM=xcb
        ;;
    *)
        source "$quelle/scripts/xsitzung.sh"
        groesse=${art%%+*}
        leiste=0
        [ "$art" != "$groesse" ] && leiste=${art#*+}
        starte_xsitzung "$groesse" "$leiste" || exit 1
        export QT_QPA_PLATFORM=xcb
        ;;
esac
"$@"
