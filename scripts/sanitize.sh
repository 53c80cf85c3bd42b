#!/usr/bin/env bash
# Builds the whole tree, tests included, with a sanitizer into a build folder of its own and runs the whole
# test suite there; exits non-zero when the build or any test fails.
#
#   scripts/sanitize.sh asan [ctest arguments]   AddressSanitizer + UBSan, in ./build-asan
#   scripts/sanitize.sh tsan [ctest arguments]   ThreadSanitizer, in ./build-tsan
#
# ctest runs with --output-on-failure and -j$(nproc) unless the arguments say otherwise (e.g. -j1, -R tst_x).
# The sanitizers' options and suppressions come with every test's environment (tests/CMakeLists.txt); under
# ThreadSanitizer the first report ends the test.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
asan) options=(-DTESSARO_SANITIZE=ON -DTESSARO_TSAN=OFF) ;;
tsan) options=(-DTESSARO_TSAN=ON -DTESSARO_SANITIZE=OFF) ;;
*)
    echo "usage: $0 asan|tsan [ctest arguments]" >&2
    exit 2
    ;;
esac
build_dir=build-$1
shift
TESSARO_BUILD_DIR=$build_dir scripts/build.sh "${options[@]}"
cd "$build_dir"
ctest --output-on-failure -j "$(nproc)" "$@"
