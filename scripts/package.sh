#!/usr/bin/env bash
# Builds the tree and makes the Debian package tessaro_VERSION_ARCH.deb in the build folder
# (./build or $TESSARO_BUILD_DIR). Arguments go to the CMake configure step, as with scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TESSARO_BUILD_DIR:-build}
scripts/install-deps.sh
scripts/build.sh "$@"
cd "$build_dir"
rm -f tessaro_*.deb
cpack -G DEB >cpack.log || { cat cpack.log >&2; exit 1; }
deb=$(ls tessaro_*.deb)
echo "$build_dir/$deb"
