#!/usr/bin/env bash
# Starts the register simulator on a free loopback port and the configurator connected to it over TCP, with a
# settings profile of its own (./run/config), so the user's own settings are never touched.
# Extra arguments go to the simulator (for example --drop 0.1 to watch the link recover). A new profile starts
# from a registered register, so cash mode works at once; --preset fresh starts an unregistered one.
# Without a display, run it under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TESSARO_BUILD_DIR:-build}
sim="$build_dir/simulator/tessaro-sim"
app="$build_dir/tessaro"
for f in "$sim" "$app"; do
    [ -x "$f" ] || { echo "missing $f: build first (scripts/build.sh)" >&2; exit 1; }
done

run_dir="$PWD/run"
mkdir -p "$run_dir/config"
export XDG_CONFIG_HOME="$run_dir/config"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found. Run it as: xvfb-run -a ./run.sh" >&2
    exit 1
fi

sim_out="$run_dir/simulator.out"
: >"$sim_out"
"$sim" --tcp 127.0.0.1:0 --state "$run_dir/register-state.json" --tape "$run_dir/tape.txt" --preset registered \
    "$@" >"$sim_out" &
sim_pid=$!
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    kill "$sim_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM

port=
for _ in $(seq 1 100); do
    port=$(sed -n 's/^tcp 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$sim_out" | head -n 1)
    [ -n "$port" ] && break
    kill -0 "$sim_pid" 2>/dev/null || { echo "the simulator did not start" >&2; exit 1; }
    sleep 0.1
done
[ -n "$port" ] || { echo "the simulator did not report its port" >&2; exit 1; }
echo "Register simulator listening on 127.0.0.1:$port (tape: run/tape.txt)"

# Point the profile's link settings at the simulator, keeping every other value of the profile.
settings_dir="$XDG_CONFIG_HOME/Norvanta"
settings_file="$settings_dir/Tessaro.conf"
mkdir -p "$settings_dir"
touch "$settings_file"
awk -v port="$port" '
    /^\[/ { in_port = ($0 == "[FRPORTSETTINGS]") }
    in_port && /^(tcpUse|tcpAddress|tcpPost)=/ { next }
    { print }
    $0 == "[FRPORTSETTINGS]" { print "tcpUse=true"; print "tcpAddress=127.0.0.1"; print "tcpPost=" port; seen = 1 }
    END { if (!seen) { print ""; print "[FRPORTSETTINGS]"; print "tcpUse=true"; print "tcpAddress=127.0.0.1"; print "tcpPost=" port } }
' "$settings_file" >"$settings_file.new"
mv "$settings_file.new" "$settings_file"

# In the background, so that a signal to this script reaches the trap at once and ends both programs.
"$app" &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=
exit $status
