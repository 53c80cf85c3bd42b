#!/usr/bin/env bash
# Runs every benchmark once and prints one markdown table of the figures, each against what it is measured
# by, with the machine's load average before and after. Builds what it needs first. A row whose benchmark
# failed says so, and the script then exits non-zero; a row whose tool this machine lacks reads "n/a".
#
#   bench/run-all.sh            (build directory: $TESSARO_BUILD_DIR or ./build)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
# The same under any locale: every figure is read with a decimal point and every message in one language.
export LC_ALL=C.UTF-8
unset LANGUAGE
build=${TESSARO_BUILD_DIR:-build}
bench="$build/bench"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0

cmake --build "$build" --target tessaro tessaro-sim tessaro-cli bench_frroundtrip bench_simthroughput \
    bench_httpfileloader bench_receipt bench_cli_figures bench_settingsimport shell_bare_mainwindow >"$out/build.log" 2>&1 ||
    { cat "$out/build.log" >&2; exit 1; }
# Google Benchmark and X11 are optional in the build; their targets are built when configured.
for optional in bench_ptransport31 bench_logger shell_mapwatch; do
    cmake --build "$build" --target "$optional" >/dev/null 2>&1 || true
done

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
rows=()
row() { rows+=("| $1 | $2 | $3 | $4 |"); }
# run NAME COMMAND...: output in $out/NAME; false (and a failed row later) when the command fails.
run() {
    local name=$1
    shift
    "$@" >"$out/$name" 2>"$out/$name.err" && return 0
    echo "$name failed: $*" >&2
    tail -5 "$out/$name.err" >&2
    failed=1
    return 1
}
# num FILE SED-EXPRESSION: the first number the expression captures, or nothing.
num() { sed -n "s/$2/\1/p" "$1" | head -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "n/a"; else printf "%.3g", a / b }'; }

# Transport decode: seconds per wire byte of a 4096-byte frame, against 10 bits at 115200 baud.
wire_ns=$(awk 'BEGIN { printf "%.1f", 10 / 115200 * 1e9 }')
if [ ! -x "$bench/bench_ptransport31" ]; then
    row "transport decode per byte" "n/a (no Google Benchmark)" "wire byte at 115200 baud: $wire_ns ns" "n/a"
elif run decode "$bench/bench_ptransport31" --benchmark_filter='decode/4096' --benchmark_format=json; then
    ns=$(python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print("%.2f" % (b["per_byte"] * 1e9))' \
        <"$out/decode")
    row "transport decode per byte (4096-byte frame)" "$ns ns" "wire byte at 115200 baud: $wire_ns ns" \
        "$(ratio "$ns" "$wire_ns")"
else
    row "transport decode per byte" "failed" "" ""
fi

# Round trips: Add, direct answer, result, Ack over loopback TCP.
roundtrip() {
    local name=$1 label=$2
    shift 2
    if run "$name" "$bench/bench_frroundtrip" 300 "$@"; then
        row "$label" "median $(num "$out/$name" '.*median \([0-9.]*\) us.*') us, p99 $(num "$out/$name" '.*p99 \([0-9.]*\) us.*') us" \
            "goal: median 1000 us, p99 5000 us" "300 commands"
    else
        row "$label" "failed" "" ""
    fi
}
roundtrip rt_prompt "round trip, prompt peer"
# A peer that keeps Nagle's algorithm on is an option of the round-trip runner only where it has one.
if grep -aq -- '--nagle' "$bench/bench_frroundtrip"; then
    roundtrip rt_nagle "round trip, Nagle peer" --nagle
else
    row "round trip, Nagle peer" "n/a" "goal: median 1000 us, p99 5000 us" "runner has no --nagle"
fi

if run sim "$bench/bench_simthroughput"; then
    row "simulator commands per second" "$(num "$out/sim" '.*= \([0-9]*\) commands\/s.*')" "loopback TCP, one task in flight" ""
else
    row "simulator commands per second" "failed" "" ""
fi

if [ ! -x "$bench/bench_logger" ]; then
    row "logger records per second" "n/a (no Google Benchmark)" "" ""
elif run logger "$bench/bench_logger" --benchmark_format=json; then
    rates=$(python3 -c 'import json,sys
print(", ".join("%d thread(s) %.0f" % (b["threads"], b["items_per_second"]) for b in json.load(sys.stdin)["benchmarks"]))' \
        <"$out/logger")
    row "logger records per second" "$rates" "into the daily log file" ""
else
    row "logger records per second" "failed" "" ""
fi

if ! command -v xvfb-run >/dev/null || [ ! -x "$bench/shell_mapwatch" ]; then
    row "start-up / memory" "n/a (needs xvfb-run and X11)" "bare QMainWindow program" "n/a"
elif run startup xvfb-run -a -s "-screen 0 1280x800x24" bench/shell_startup.sh 5; then
    row "start-up to window shown" "$(num "$out/startup" '.*tessaro \([0-9.]*\) ms.*') ms" \
        "bare window: $(num "$out/startup" '.*bare \([0-9.]*\) ms.*') ms" "$(num "$out/startup" '^start-up.*ratio \([0-9.]*\)$')"
    row "resident memory once shown" "$(num "$out/startup" '.*tessaro \([0-9.]*\) kB.*') kB" \
        "bare window: $(num "$out/startup" '.*bare \([0-9.]*\) kB.*') kB" "$(num "$out/startup" '^resident.*ratio \([0-9.]*\)$')"
else
    row "start-up / memory" "failed" "" ""
fi

if run download "$bench/bench_httpfileloader"; then
    row "download throughput (64 MiB, 256 KiB blocks)" "$(num "$out/download" '^HttpFileLoader *\([0-9.]*\) MiB\/s$') MiB/s" \
        "curl from the same nginx: $(num "$out/download" '^curl *\([0-9.]*\) MiB\/s$') MiB/s" \
        "$(num "$out/download" '^ratio *\([0-9.]*\)$')"
else
    row "download throughput" "failed" "" ""
fi

if run wire bench/cli_figures.sh wire; then
    row "cashier table refresh at 115200 baud, with its mode change" "exchange time" \
        "line time of its bytes; goal at most 1.5" "$(num "$out/wire" '^first refresh.*line time \([0-9.]*\).*')"
    row "cashier table refresh at 115200 baud, in programming mode" "exchange time (median)" \
        "line time of its bytes; goal at most 1.25" "$(num "$out/wire" '^median.*exchange \/ line time \([0-9.]*\).*')"
else
    row "cashier table refresh" "failed" "" ""
fi

if run receipt bench/receipt_timing.sh "$build"; then
    row "ten-position receipt at 115200 baud, with the mode change" "receipt time" \
        "line time of its bytes; goal at most 1.5" "$(num "$out/receipt" '^first receipt.*ratio \([0-9.]*\)$')"
    row "ten-position receipt at 115200 baud, in registration mode" "receipt time" \
        "line time of its bytes; goal at most 1.25" "$(num "$out/receipt" '^second receipt.*ratio \([0-9.]*\)$')"
else
    row "receipt" "failed" "" ""
fi

if run settingsimport "$bench/bench_settingsimport" 3; then
    row "settings import, 1000 valid entries" "$(num "$out/settingsimport" '^settings import.*median \([0-9.]*\) ms$') ms" \
        "goal: under 2000 ms" ""
else
    row "settings import" "failed" "" ""
fi

echo "Figures of $(git rev-parse --short HEAD 2>/dev/null || echo '?'), $(nproc) cores; load average (1, 5, 15 min)" \
    "before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| figure | measured | against | ratio |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"
exit $failed
