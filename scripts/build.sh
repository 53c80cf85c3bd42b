#!/usr/bin/env bash
# Configures and builds the whole tree into ./build (or $TESSARO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
# With debug info ccache keys every object on the build folder too; without that key a second checkout (another
# worktree, a clean clone) reuses the objects of the first. The cost: their debug info names the first folder.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
build_dir=${TESSARO_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
