#!/usr/bin/env bash
# Start-up to the main window shown and resident memory once shown: the configurator against a bare Qt
# program with an empty QMainWindow, same build, same machine, same run, alternating, median of N runs each.
# Needs an X display: xvfb-run -a -s "-screen 0 1280x800x24" bench/shell_startup.sh [N]
# Runs the same under any locale: the figures are read with a decimal point, and the configurator runs in
# Russian, its own language setting written into the throw-away profile, so its window title is known.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
unset LANGUAGE
build_dir=${TESSARO_BUILD_DIR:-build}
runs=${1:-9}
watch="$build_dir/bench/shell_mapwatch"
bare="$build_dir/bench/shell_bare_mainwindow"
app="$build_dir/tessaro"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
export XDG_CONFIG_HOME="$profile/config" HOME="$profile" XDG_RUNTIME_DIR="$profile/run"
mkdir -p "$XDG_CONFIG_HOME/Norvanta" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[TESSARO]\nlocale=ru_RU\n' >"$XDG_CONFIG_HOME/Norvanta/Tessaro.conf"
title="ВАРКО" # in "Универсальный конфигуратор ВАРКО"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$profile/bare" && : >"$profile/app"
"$watch" bare-mainwindow "$bare" >/dev/null # warm the caches for both
"$watch" "$title" "$app" >/dev/null
for _ in $(seq 1 "$runs"); do
    "$watch" bare-mainwindow "$bare" >>"$profile/bare"
    "$watch" "$title" "$app" >>"$profile/app"
done
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2" | median; }
bare_ms=$(field map_ms "$profile/bare"); app_ms=$(field map_ms "$profile/app")
bare_kb=$(field rss_kb "$profile/bare"); app_kb=$(field rss_kb "$profile/app")
echo "runs: $runs each (median)"
echo "start-up to window shown: bare ${bare_ms} ms, tessaro ${app_ms} ms, ratio $(awk -v a="$app_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", a / b }')"
echo "resident memory once shown: bare ${bare_kb} kB, tessaro ${app_kb} kB, ratio $(awk -v a="$app_kb" -v b="$bare_kb" 'BEGIN { printf "%.2f", a / b }')"
