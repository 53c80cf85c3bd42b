#!/usr/bin/env bash
# Builds Tessaro for Windows (scripts/windows/build.sh) and runs its test suite under Wine, headless (the tests use
# Qt's offscreen platform). Each test program makes its own throw-away profile; the Wine prefix is the build's
# own (build-windows/wine), never the user's. Prints how many tests ran and passed, and which are not run on
# Windows and why; exits non-zero when a test failed.
#
#   scripts/windows/test.sh [PREFIX] [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=${1:-${TESSARO_WIN_DEPS:-/opt/tessaro-win-deps}}
shift || true
build_dir=${TESSARO_WIN_BUILD_DIR:-build-windows}
start=$(date +%s)
scripts/windows/build.sh "$prefix"

source scripts/windows/wine-env.sh "$prefix" "$build_dir"

log="$build_dir/ctest-windows.log"
set +e
(cd "$build_dir" && ctest -j "$(nproc)" --output-on-failure --timeout 600 "$@") 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
set -e
# A test that crashed may leave a program it started behind.
wineserver -k 2>/dev/null || true

echo
echo "Not run on Windows:"
sed 's/^/  /' "$build_dir/tests-not-on-windows.txt"
total=$(sed -n 's/.*tests passed, \([0-9]*\) tests\? failed out of \([0-9]*\).*/\2/p' "$log" | tail -1)
failed=$(sed -n 's/.*tests passed, \([0-9]*\) tests\? failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
if [ -z "$total" ]; then
    echo "windows: no test result (see $log)"
    exit 1
fi
echo "Windows build and tests took $(($(date +%s) - start)) s"
echo "Windows tests run under Wine: $total, passed: $((total - failed))"
echo "windows: $((total - failed)) passed, $failed failed"
exit "$rc"
