# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts: a private Wayland compositor (Debian's weston on its headless
# backend, 1920x1080 unless told otherwise, optionally with Xwayland for X programs) and a
# private XDG_RUNTIME_DIR. Everything started here ends with the shell.
# Usage: source scripts/westonsitzung.sh; starte_westonsitzung [--xwayland] [BREITExHOEHE]
# Sets WAYLAND_DISPLAY; with --xwayland also DISPLAY, else DISPLAY is unset.

_w_pid=""
_w_laufzeit=""

beende_westonsitzung() {
    if [ -n "$_w_pid" ]; then
        kill "$_w_pid" 2>/dev/null || true
        wait "$_w_pid" 2>/dev/null || true
    fi
    _w_pid=""
    [ -n "$_w_laufzeit" ] && rm -rf "$_w_laufzeit"
    _w_laufzeit=""
}

starte_westonsitzung() {
    local optionen=()
    if [ "${1:-}" = "--xwayland" ]; then
        optionen+=(--xwayland)
        shift
    fi
    local groesse=${1:-1920x1080}
    _w_laufzeit=$(mktemp -d)
    chmod 700 "$_w_laufzeit"
    export XDG_RUNTIME_DIR="$_w_laufzeit"
    trap beende_westonsitzung EXIT

    local log="$_w_laufzeit/weston.log"
    # --idle-time=0: a compositor that blanks its screen after five idle minutes stops drawing.
    weston --backend=headless-backend.so --use-pixman --socket=notenspiegel \
        --width="${groesse%x*}" --height="${groesse#*x}" --idle-time=0 "${optionen[@]}" >"$log" 2>&1 &
    _w_pid=$!
    local i
    for i in $(seq 100); do
        if [ -S "$_w_laufzeit/notenspiegel" ] && { [ ${#optionen[@]} -eq 0 ] ||
            grep -q 'xserver listening on display' "$log"; }; then
            break
        fi
        sleep 0.1
    done
    if [ ! -S "$_w_laufzeit/notenspiegel" ]; then
        echo "weston ist nicht gestartet:" >&2
        cat "$log" >&2
        return 1
    fi
    export WAYLAND_DISPLAY=notenspiegel
    unset DISPLAY
    if [ ${#optionen[@]} -gt 0 ]; then
        local anzeige
        anzeige=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log")
        if [ -z "$anzeige" ]; then
            echo "Xwayland ist nicht gestartet:" >&2
            cat "$log" >&2
            return 1
        fi
        export DISPLAY="$anzeige"
    fi
}
