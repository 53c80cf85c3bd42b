#!/usr/bin/env bash
# Times a ten-position receipt with requisites against the simulator paced as a 115200 baud line and compares
# it with the time its bytes need on that line (from the simulator's frame trace): the first receipt, which
# switches the register into registration mode first (goal: at most 1.5 times its line time), and the same
# receipt again in that mode (goal: at most 1.25 times). Prints the machine's load average with the figures.
#
#   bench/receipt_timing.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

python3 - "$work/receipt.json" <<'PY'
import json, sys
positions = [{"name": "Товар %d" % i, "price": "%d.50" % (10 + i), "quantity": "2", "section": 1,
              "fiscalNumber": 1, "unit": "шт.", "paymentSubject": 1, "additional": "партия %d" % i}
             for i in range(1, 11)]
receipt = {"kind": 1, "taxSystem": 1, "requisites": {"1008": "+79001234567", "1192": "БСО-1"},
           "userRequisite": {"name": "Склад", "value": "3"}, "positions": positions,
           "payments": [{"type": 1, "amount": "1000.00"}]}
json.dump(receipt, open(sys.argv[1], "w"), ensure_ascii=False)
PY

"$build/simulator/tessaro-sim" --tcp 127.0.0.1:0 --preset shift-open --baud 115200 --trace "$work/trace.jsonl" \
    --tape "$work/tape.txt" --state "$work/state.json" > "$work/sim.out" &
sim_pid=$!
for _ in $(seq 100); do grep -q '^tcp ' "$work/sim.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^tcp 127.0.0.1:\([0-9]*\)$/\1/p' "$work/sim.out")

# The first receipt brings the register from its start-up mode into registration mode; the second finds it
# there, as every further receipt of a shift does.
first_ms=$("$build/bench/bench_receipt" "$port" "$work/receipt.json")
sleep 0.5 # the trace reaches the disk within 100 ms
first_frames=$(wc -l < "$work/trace.jsonl")
second_ms=$("$build/bench/bench_receipt" "$port" "$work/receipt.json")
sleep 0.5

echo "load average (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work/trace.jsonl" "$first_frames" "$first_ms" "$second_ms" <<'PY'
import json, sys

def crc8(data):
    r = 0xFF
    for b in data:
        r ^= b
        for _ in range(8):
            r = ((r << 1) ^ 0x31) & 0xFF if r & 0x80 else (r << 1) & 0xFF
    return r

def stuff(data):
    out = bytearray()
    for b in data:
        out += {0xFD: b"\xfd\xed", 0xFE: b"\xfd\xee"}.get(b, bytes([b]))
    return bytes(out)

def wire_bytes(frame):
    body = stuff(bytes([frame["id"]]) + bytes.fromhex(frame["hex"]))
    return 3 + len(body) + len(stuff(bytes([crc8(body)])))

frames = [json.loads(line) for line in open(sys.argv[1])]
split = int(sys.argv[2])
for name, part, elapsed in (("first receipt (with the mode change)", frames[:split], float(sys.argv[3])),
                            ("second receipt (registration mode)", frames[split:], float(sys.argv[4]))):
    wire = sum(wire_bytes(f) for f in part)
    wire_ms = wire * 10 * 1000 / 115200
    print("%s: frames %d, bytes %d, wire time %.1f ms, receipt %.1f ms, ratio %.2f"
          % (name, len(part), wire, wire_ms, elapsed, elapsed / wire_ms))
PY
