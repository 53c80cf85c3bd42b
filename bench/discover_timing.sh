#!/usr/bin/env bash
# Times `tessaro-cli discover` against simulator processes, on loopback only:
#  - a /24 of 127.0.0.0/8 with three registers in it (goal: at most 3 s);
#  - four pseudo-terminals at six speeds, two of them registers (at 9600 and 38400 baud) and two lines whose
#    register answers at a speed the search does not try (goal: at most 5 s).
# Prints the machine's load average with the figures and the commands that were timed.
#
#   bench/discover_timing.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT
# The search must not wait on a lock of a session outside this run.
export TESSARO_LOCK_DIR="$work/locks"

# start_sim NAME ARGS...: starts a simulator, waits for its ready lines.
start_sim() {
    local name=$1
    shift
    "$build/simulator/tessaro-sim" "$@" > "$work/$name.out" 2> "$work/$name.err" &
    pids+=($!)
    for _ in $(seq 100); do grep -q '^tcp ' "$work/$name.out" 2>/dev/null && return 0; sleep 0.1; done
    echo "simulator $name did not start: $(cat "$work/$name.err")" >&2
    exit 1
}

# Three registers on one port of three addresses of 127.0.0.0/24: the first picks a free port.
start_sim a --tcp 127.0.0.21:0
port=$(sed -n 's/^tcp 127.0.0.21:\([0-9]*\)$/\1/p' "$work/a.out")
start_sim b --tcp "127.0.0.122:$port"
start_sim c --tcp "127.0.0.233:$port"

# Four serial lines; each simulator also listens on a loopback port of its own, which the search does not name.
start_sim s1 --tcp 127.0.0.1:0 --pty "$work/tty1" --baud 9600
start_sim s2 --tcp 127.0.0.1:0 --pty "$work/tty2" --baud 1200
start_sim s3 --tcp 127.0.0.1:0 --pty "$work/tty3" --baud 38400
start_sim s4 --tcp 127.0.0.1:0 --pty "$work/tty4" --baud 2400

run() { # LABEL GOAL ARGS...: times one search and checks what it found
    local label=$1 goal=$2
    shift 2
    local start end
    start=$(date +%s.%N)
    "$build/cli/tessaro-cli" discover "$@" --json > "$work/out.jsonl" || true
    end=$(date +%s.%N)
    python3 - "$work/out.jsonl" "$label" "$goal" "$start" "$end" "tessaro-cli discover $*" <<'PY'
import json, sys
path, label, goal, start, end, command = sys.argv[1:]
lines = [json.loads(l) for l in open(path) if l.strip()]
found = [l for l in lines if "link" in l]
seconds = float(end) - float(start)
where = ", ".join(l.get("host", l.get("device", "")) + (":%d" % l["port"] if "port" in l else " %d baud" % l.get("baud", 0))
                  for l in found)
print("%s: %.2f s (goal %s s) - %d registers: %s" % (label, seconds, goal, len(found), where))
print("  command: %s" % command)
PY
}

echo "load average (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
run "a /24 on loopback, three registers" 3 --network "127.0.0.0/24:$port"
run "four serial ports x six speeds, two registers" 5 \
    --port "$work/tty1" --port "$work/tty2" --port "$work/tty3" --port "$work/tty4"
echo "load average (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg)"
