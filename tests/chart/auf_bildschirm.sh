#!/usr/bin/env bash
# Runs a test on a private Xvfb of the given size with openbox, or on a private weston.
# Usage: auf_bildschirm.sh BREITExHOEHE|wayland|xwayland PROGRAMM [ARGUMENTE...]
set -u
quelle=$(cd "$(dirname "$0")/../.." && pwd)
art=$1
shift
case "$art" in
    wayland)
        source "$quelle/scripts/westonsitzung.sh"
        starte_westonsitzung || exit 1
        export QT_QPA_PLATFORM=wayland
        ;;
    xwayland)
        source "$quelle/scripts/westonsitzung.sh"
        starte_westonsitzung --xwayland || exit 1
        export QT_QPA_PLATFORM=xcb
        ;;
    *)
        source "$quelle/scripts/xsitzung.sh"
        starte_xsitzung "$art" || exit 1
        export QT_QPA_PLATFORM=xcb
        ;;
esac
"$@"
