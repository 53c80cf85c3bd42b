#!/usr/bin/env bash
# End to end under Wine: makes the installer (scripts/windows/package.sh), installs it silently into the build's
# Wine prefix, reads the state of a register (the Linux simulator) with the installed tessaro-cli.exe, starts the
# installed tessaro.exe under Xvfb connected to the same register and lets it take its pictures of the main pages
# (docs/screenshots/windows/), then uninstalls silently and checks that nothing of the program is left.
#   scripts/windows/e2e.sh [PREFIX]       (the Linux build in ./build provides the simulator)
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=${1:-${TESSARO_WIN_DEPS:-/opt/tessaro-win-deps}}
build_dir=${TESSARO_WIN_BUILD_DIR:-build-windows}
sim=${TESSARO_BUILD_DIR:-build}/simulator/tessaro-sim
[ -x "$sim" ] || { echo "e2e.sh: missing $sim: build Linux first (scripts/build.sh)" >&2; exit 1; }

scripts/windows/package.sh "$prefix"
source scripts/windows/wine-env.sh "$prefix" "$build_dir"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
setup="$build_dir/tessaro-$version-setup.exe"

work=$(mktemp -d)
sim_pid=
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() { echo "e2e: FAILED: $*" >&2; exit 1; }

appdata=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
localappdata=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
install_dir="$localappdata\\Programs\\Tessaro"
unix_install_dir=$(winepath -u "$install_dir" 2>/dev/null)
rm -f "$(winepath -u "$appdata" 2>/dev/null)/Norvanta/Tessaro.ini"

echo "== install: $setup /S"
wine "$setup" /S
wineserver -w
for f in tessaro.exe tessaro-cli.exe tessaro-sim.exe uninstall.exe Qt5Core.dll platforms/qwindows.dll \
    translations/tessaro_ru.qm; do
    [ -f "$unix_install_dir/$f" ] || fail "$f is not installed in $unix_install_dir"
done
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaro' /v DisplayVersion 2>/dev/null |
    grep -q "$version" || fail "no uninstall entry in Programs and Features"
echo "installed in $install_dir ($(du -sh "$unix_install_dir" | cut -f1)), uninstall entry present"

"$sim" --tcp 127.0.0.1:0 --preset registered --state "$work/state.json" >"$work/sim.out" &
sim_pid=$!
port=
for _ in $(seq 1 100); do
    port=$(sed -n 's/^tcp 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$work/sim.out" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || fail "the simulator did not report its port"

echo "== tessaro-cli.exe --tcp 127.0.0.1:$port state"
wine "$install_dir\\tessaro-cli.exe" --tcp "127.0.0.1:$port" --json state >"$work/state.out" ||
    fail "tessaro-cli.exe state exited with $? ($(cat "$work/state.out"))"
cat "$work/state.out"
grep -q '"ok":true' "$work/state.out" || fail "the state was not read"

echo "== tessaro.exe under Xvfb, connected to 127.0.0.1:$port"
ini_dir="$(winepath -u "$appdata")/Norvanta"
mkdir -p "$ini_dir"
printf '[FRPORTSETTINGS]\r\ntcpUse=true\r\ntcpAddress=127.0.0.1\r\ntcpPost=%s\r\n\r\n[TESSARO]\r\nlocale=ru_RU\r\n\r\n[UPDATES]\r\nupdateInfoUrl=http://127.0.0.1:9/tessaro-update-info.json\r\n' \
    "$port" >"$ini_dir/Tessaro.ini"
out=docs/screenshots/windows
rm -rf "$out"
mkdir -p "$out"
TESSARO_SCREENSHOTS="$(winepath -w "$PWD/$out")" timeout 600 xvfb-run -a -s "-screen 0 1280x800x24" \
    wine "$install_dir\\tessaro.exe" || fail "tessaro.exe exited with $?"
wineserver -w
ls "$out"/*.png >/dev/null 2>&1 || fail "tessaro.exe took no pictures"
ls -l "$out"
[ -d "$(winepath -u "$appdata")/Norvanta/Tessaro/logs" ] || fail "the installed program wrote no logs to %APPDATA%"
[ ! -d "$unix_install_dir/logs" ] || fail "the installed program wrote logs beside itself"

echo "== uninstall: uninstall.exe /S"
wine "$install_dir\\uninstall.exe" /S
wineserver -w
sleep 2
wineserver -w
[ ! -e "$unix_install_dir/tessaro.exe" ] || fail "tessaro.exe is still there after uninstalling"
if wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaro' >/dev/null 2>&1; then
    fail "the uninstall entry is still there"
fi
echo "e2e: passed (installer $(du -h "$setup" | cut -f1))"
