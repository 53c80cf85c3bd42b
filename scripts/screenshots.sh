#!/usr/bin/env bash
# Pictures of the main pages for the README, in Russian and in English: for each language starts the register
# simulator (a registered register) and the configurator under Xvfb with a throw-away profile pointed at it;
# the configurator opens each page, lets it load its data and saves docs/screenshots/<language>/<page>.png, on a
# screen of the common laptop size (1366×768).
# The profile's update check asks a local port where nobody listens.
#   scripts/screenshots.sh [ru] [en]        (both by default; build first with scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TESSARO_BUILD_DIR:-build}
sim="$build_dir/simulator/tessaro-sim"
app="$build_dir/tessaro"
for f in "$sim" "$app"; do
    [ -x "$f" ] || { echo "missing $f: build first (scripts/build.sh)" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

languages=("$@")
[ ${#languages[@]} -eq 0 ] && languages=(ru en)

work=$(mktemp -d)
sim_pid=
line_pid=
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
    [ -n "$line_pid" ] && kill "$line_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

for lang in "${languages[@]}"; do
    case "$lang" in
    ru) locale=ru_RU ;;
    en) locale=en_US ;;
    *) echo "unknown language $lang (ru or en)" >&2; exit 2 ;;
    esac
    profile="$work/$lang"
    mkdir -p "$profile/config/Norvanta"
    "$sim" --tcp 127.0.0.1:0 --state "$profile/register-state.json" --tape "$profile/tape.txt" \
        --preset registered >"$profile/sim.out" &
    sim_pid=$!
    # A second register on a serial line (a pseudo-terminal in the profile folder) at 9600 baud, for the pictures
    # of the search for registers.
    "$sim" --pty "$profile/tty-register" --baud 9600 >"$profile/line.out" &
    line_pid=$!
    port=
    for _ in $(seq 1 100); do
        port=$(sed -n 's/^tcp 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$profile/sim.out" | head -n 1)
        [ -n "$port" ] && break
        kill -0 "$sim_pid" 2>/dev/null || { echo "the simulator did not start" >&2; exit 1; }
        sleep 0.1
    done
    [ -n "$port" ] || { echo "the simulator did not report its port" >&2; exit 1; }

    cat >"$profile/config/Norvanta/Tessaro.conf" <<CONF
[FRPORTSETTINGS]
tcpUse=true
tcpAddress=127.0.0.1
tcpPost=$port

[TESSARO]
locale=$locale

[UPDATES]
updateInfoUrl=http://127.0.0.1:9/tessaro-update-info.json
CONF

    out="docs/screenshots/$lang"
    rm -rf "$out"
    mkdir -p "$out"
    echo "== $lang: simulator on 127.0.0.1:$port, pictures in $out"
    HOME="$profile" XDG_CONFIG_HOME="$profile/config" XDG_DATA_HOME="$profile/data" \
        TESSARO_SCREENSHOTS="$PWD/$out" \
        xvfb-run -a -s "-screen 0 1366x768x24" "$app"
    kill "$sim_pid" "$line_pid" 2>/dev/null || true
    wait "$sim_pid" "$line_pid" 2>/dev/null || true
    sim_pid=
    line_pid=
done
