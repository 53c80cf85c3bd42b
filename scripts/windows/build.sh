#!/usr/bin/env bash
# Cross-builds Tessaro for 64-bit Windows: tessaro.exe, tessaro-cli.exe, tessaro-sim.exe and the tests, into
# ./build-windows (or $TESSARO_WIN_BUILD_DIR).
#
#   scripts/windows/build.sh [PREFIX]
#
# PREFIX holds Qt, KArchive and QtKeychain built for Windows (default $TESSARO_WIN_DEPS, else
# /opt/tessaro-win-deps); it is built outside this repository, from the revisions scripts/windows/deps.txt names.
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=${1:-${TESSARO_WIN_DEPS:-/opt/tessaro-win-deps}}
build_dir=${TESSARO_WIN_BUILD_DIR:-build-windows}

if [ ! -f "$prefix/tessaro-deps.txt" ]; then
    echo "build.sh: $prefix holds no Windows dependencies (no tessaro-deps.txt)" >&2
    exit 2
fi
if ! diff <(grep -v '^#' scripts/windows/deps.txt) <(grep -v '^#' "$prefix/tessaro-deps.txt") >/dev/null; then
    echo "build.sh: $prefix was built from other revisions than scripts/windows/deps.txt names:" >&2
    diff <(grep -v '^#' scripts/windows/deps.txt) <(grep -v '^#' "$prefix/tessaro-deps.txt") >&2 || true
    exit 2
fi

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DTESSARO_WIN_DEPS="$prefix" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
