#!/usr/bin/env bash
# Installs the Debian packages the Windows build, the installer and the Wine tests need, and only those missing.
# (Qt, KArchive and QtKeychain for Windows are not packaged: they come from the dependency prefix.)
set -euo pipefail

packages=(
    cmake ninja-build ccache
    g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    libz-mingw-w64-dev libgcrypt-mingw-w64-dev extra-cmake-modules
    qttools5-dev-tools qttools5-dev librsvg2-bin icoutils
    nsis wine wine64 xvfb xauth
)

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
