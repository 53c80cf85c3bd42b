#!/usr/bin/env bash
# Runs one test program with a private, throw-away home and settings profile.
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-test.XXXXXX")
export HOME="$tmp" XDG_CONFIG_HOME="$tmp/.config" XDG_DATA_HOME="$tmp/.local/share" XDG_CACHE_HOME="$tmp/.cache"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$@"
rc=$?
rm -rf "$tmp"
exit $rc
