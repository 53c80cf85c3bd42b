#!/usr/bin/env bash
# Reproduces the command-line client's figures: the cashier table over a 115200 baud line against its line
# time, "table set" on 1 register against 50 in parallel, and "cash in" against a register that answers "in
# progress" first. Builds what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TESSARO_BUILD_DIR:-build}
cmake --build "$build_dir" --target bench_cli_figures tessaro-cli tessaro-sim >/dev/null
exec "$build_dir/bench/bench_cli_figures" "${@:-all}"
