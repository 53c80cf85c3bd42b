#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, and only those missing.
#
#   scripts/install-deps.sh          the build, the program and the tests
#   scripts/install-deps.sh fuzz     clang with its sanitizer and libFuzzer runtimes (scripts/fuzz.sh)
#   scripts/install-deps.sh windows  the Windows cross build, the installer and the Wine tests (Qt, KArchive and
#                                    QtKeychain for Windows are not packaged: they come from the dependency prefix)
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qtbase5-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools qt5-image-formats-plugins qttranslations5-l10n
    zlib1g-dev libkf5archive-dev qtkeychain-qt5-dev libgcrypt20-dev
    libbenchmark-dev
    nginx-light curl unzip
    dbus gnome-keyring
    xvfb xauth x11-utils imagemagick
    help2man librsvg2-bin desktop-file-utils dpkg-dev file
    ansible-core python3
)
case ${1:-} in
fuzz) packages=(clang libclang-rt-dev) ;;
windows)
    packages=(
        cmake ninja-build ccache
        g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
        libz-mingw-w64-dev libgcrypt-mingw-w64-dev extra-cmake-modules
        qttools5-dev-tools qttools5-dev librsvg2-bin icoutils
        nsis wine wine64 xvfb xauth
    )
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
