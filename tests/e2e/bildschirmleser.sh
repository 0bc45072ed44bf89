#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a screen reader sees it: a private D-Bus session with the AT-SPI bus,
# then bildschirmleser.py reads roles, names and the announced message.
set -u
source "$(dirname "$0")/xhilfen.sh"
if [ ! -x /usr/libexec/at-spi-bus-launcher ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null \
    || ! command -v dbus-run-session >/dev/null; then
    echo "braucht at-spi2-core, python3-pyatspi und dbus"
    exit 77
fi
programm=$1
skript="$(cd "$(dirname "$0")" && pwd)/bildschirmleser.py"
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
# The worked example with 28 students: the seventh check fails.
printf '2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n28\n2\nMathematik\n12.03.2024\n0\n1.0\nlogo.gif' >"$ordner/kalvoria.txt"
cd "$ordner" || exit 1

# shellcheck disable=SC2016
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    bus=$!
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >aus.txt 2>&1 &
    pid=$!
    /usr/bin/python3 "$2"
    status=$?
    kill "$pid" "$bus" 2>/dev/null
    wait "$pid" "$bus" 2>/dev/null
    [ $status -eq 0 ] && echo "1 passed, 0 failed"
    exit $status
' bildschirmleser "$programm" "$skript" 2> >(grep -v "fd limit" >&2)
