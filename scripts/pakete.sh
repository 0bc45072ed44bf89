# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts: installs the Debian packages that are missing.
# Usage: source scripts/pakete.sh; installiere_pakete PAKET...

installiere_pakete() {
    local fehlend=()
    local paket
    for paket in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed'; then
            fehlend+=("$paket")
        fi
    done
    [ ${#fehlend[@]} -eq 0 ] && return 0

    echo "Installiere fehlende Pakete: ${fehlend[*]}"
    local als=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            als=(sudo)
        else
            echo "Bitte als root installieren:" >&2
            echo "  apt-get update && apt-get install -y ${fehlend[*]}" >&2
            exit 1
        fi
    fi
    # Another apt (an update in the background, a second script) may hold the lock: wait for it.
    if ! "${als[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq ||
       ! "${als[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
            install -y -qq "${fehlend[@]}"; then
        echo "Die Pakete konnten nicht installiert werden. Bitte als root ausführen:" >&2
        echo "  apt-get update && apt-get install -y ${fehlend[*]}" >&2
        exit 1
    fi
}

# What building and running the program needs.
PAKETE_PROGRAMM=(cmake ninja-build g++ qt6-base-dev libjpeg-dev libxkbcommon-dev libxcb1-dev
    fonts-liberation qt6-translations-l10n qt6-svg-dev libgif-dev qt6-wayland
    libpng-dev libfontconfig-dev python3-markdown)
# What scripts/package needs to build the Debian package (its Build-Depends come from
# debian/control through apt-get build-dep) and the tests to check it.
PAKETE_PAKET=(dpkg-dev debhelper lintian appstream desktop-file-utils man-db libjpeg-dev libpng-dev)
# What the tests need beyond that: a private X server with a window manager, PDF and image
# tools, the AT-SPI bus that screen readers use with the Orca screen reader and its German
# speech, a Wayland compositor with Xwayland, what draws a task bar on the X server, and what
# pastes the clipboard as another program does.
PAKETE_TESTS=(xvfb xauth x11-utils openbox xdotool xclip python3-xlib poppler-utils imagemagick desktop-file-utils dpkg-dev
    at-spi2-core python3-pyatspi dbus weston xwayland orca speech-dispatcher espeak-ng locales)
PAKETE_TESTS+=("${PAKETE_PAKET[@]}")
