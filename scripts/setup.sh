#!/usr/bin/env bash
# Installs the Debian packages Horavox needs to build, run and test, when missing.
# Run as root on Debian 12.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config clang-14 clang-tidy-14
    qt6-base-dev qt6-image-formats-plugins
    libxcb-keysyms1-dev
    libsdl2-mixer-dev timgm6mb-soundfont
    libgtest-dev libbenchmark-dev
    qt6-websockets-dev liblo-dev curl
    fonts-wqy-microhei
    xvfb xauth xdotool x11-utils x11-xserver-utils x11-apps imagemagick
    sox libsox-fmt-mp3
    dbus dbus-bin at-spi2-core python3-pyatspi python3-xlib
    qt6-translations-l10n
    desktop-file-utils appstream dpkg-dev file lintian
    libqrencode-dev zbar-tools
    chromium chromium-driver python3-selenium
    libqt6sql6-sqlite poppler-utils
)
# The Companion module's tests run on Node.js; a machine that brings its own Node keeps it.
command -v node >/dev/null || PACKAGES+=(nodejs)
command -v npm >/dev/null || PACKAGES+=(npm)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        echo "These packages are missing; run this script as root to install them." >&2
        exit 1
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
