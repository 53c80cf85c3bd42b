#!/usr/bin/env bash
# Builds the tree with Debian's hardening flags (dpkg-buildflags, hardening=+all: see TESSARO_DEB_HARDENING in
# CMakeLists.txt) and makes the Debian package tessaro_VERSION_ARCH.deb in the build folder (./build or
# $TESSARO_BUILD_DIR), then checks its programs for that hardening. Arguments go to the CMake configure step, as
# with scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TESSARO_BUILD_DIR:-build}
scripts/install-deps.sh
scripts/build.sh -DTESSARO_DEB_HARDENING=ON "$@"
rm -f "$build_dir"/tessaro_*.deb
(cd "$build_dir" && cpack -G DEB >cpack.log) || { cat "$build_dir/cpack.log" >&2; exit 1; }
deb=$(ls "$build_dir"/tessaro_*.deb)
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
scripts/check-hardening.sh "$unpacked"/usr/bin/* >"$build_dir/hardening.log" ||
    { cat "$build_dir/hardening.log" >&2; echo "$deb: programs without Debian's hardening" >&2; exit 1; }
echo "$deb"
