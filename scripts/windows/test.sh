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
# Every test that ran ends its line in Passed or in ***Failed, ***Timeout, ***Exception...; disabled ones did not run.
passed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$log" || true)
failed=$(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*' "$log" | grep -vc 'Not Run' || true)
total=$((passed + failed))
if [ "$total" -eq 0 ]; then
    echo "windows: no test ran (see $log)"
    exit 1
fi
echo "Windows build and tests took $(($(date +%s) - start)) s"
echo "Windows tests run under Wine: $total, passed: $passed"
echo "windows: $passed passed, $failed failed"
exit "$rc"
