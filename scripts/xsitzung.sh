# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts: a private X server (Xvfb, 1920x1080x24 unless told otherwise, on a
# free display number) with openbox, optionally a task bar of LEISTE pixels along the bottom,
# and a private XDG_RUNTIME_DIR. Everything started here ends with the shell.
# Usage: source scripts/xsitzung.sh; starte_xsitzung [BREITExHOEHE [LEISTE]]

_x_pids=()
_x_laufzeit=""

beende_xsitzung() {
    local pid
    for pid in "${_x_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${_x_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    _x_pids=()
    [ -n "$_x_laufzeit" ] && rm -rf "$_x_laufzeit"
    _x_laufzeit=""
}

# One try: Xvfb on a free display, then openbox on it.
_versuche_xsitzung() {
    local groesse=$1 leiste=$2
    local nummerdatei="$_x_laufzeit/display"
    : >"$nummerdatei"
    Xvfb -displayfd 3 -screen 0 "${groesse}x24" -nolisten tcp 3>"$nummerdatei" >"$_x_laufzeit/xvfb.log" 2>&1 &
    _x_pids+=($!)
    local i
    for i in $(seq 100); do
        # The number ends with a line break once Xvfb has written it whole.
        [ "$(tail -c 1 "$nummerdatei" | od -An -c | tr -d ' ')" = '\n' ] && break
        sleep 0.1
    done
    if [ ! -s "$nummerdatei" ]; then
        echo "Xvfb ist nicht gestartet:" >&2
        cat "$_x_laufzeit/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(tr -d '[:space:]' <"$nummerdatei")"

    openbox --sm-disable >"$_x_laufzeit/openbox.log" 2>&1 &
    _x_pids+=($!)
    for i in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            [ "$leiste" -eq 0 ] && return 0
            _starte_leiste "$leiste"
            return
        fi
        sleep 0.1
    done
    echo "openbox hat den Bildschirm nicht übernommen:" >&2
    cat "$_x_laufzeit/openbox.log" >&2
    return 1
}

# A dock window that reserves the bottom strip, as a desktop's task bar does.
_starte_leiste() {
    local bereit="$_x_laufzeit/leiste"
    mkfifo "$bereit"
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../tests/taskleiste.py" "$1" >"$bereit" 2>"$_x_laufzeit/leiste.log" &
    _x_pids+=($!)
    if ! grep -q -m1 bereit <"$bereit"; then
        echo "Die Taskleiste ist nicht erschienen:" >&2
        cat "$_x_laufzeit/leiste.log" >&2
        return 1
    fi
}

starte_xsitzung() {
    local groesse=${1:-1920x1080} leiste=${2:-0}
    _x_laufzeit=$(mktemp -d)
    chmod 700 "$_x_laufzeit"
    export XDG_RUNTIME_DIR="$_x_laufzeit"
    trap beende_xsitzung EXIT

    # Under a heavy load a server now and then dies while it starts: try again on a new one.
    local versuch laufzeit=$_x_laufzeit
    for versuch in 1 2 3; do
        _versuche_xsitzung "$groesse" "$leiste" && return 0
        echo "Neuer Versuch ($versuch von 3 fehlgeschlagen)" >&2
        beende_xsitzung
        _x_laufzeit=$laufzeit
        mkdir -p -m 700 "$_x_laufzeit"
    done
    return 1
}
