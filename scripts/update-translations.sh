#!/usr/bin/env bash
# Brings translations/*.ts up to date with the sources (lupdate over the window, the dialogs, the forms and the
# command-line client), or with --check verifies that they already are and that every entry is translated.
#   scripts/update-translations.sh [--check] [LUPDATE]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then
    check=1
    shift
fi
lupdate=${1:-lupdate}
sources=(src updatesmanager cli)
files=(tessaro_ru.ts tessaro_en.ts)

update() { # DIR: the .ts files in DIR are rewritten
    (cd "$root" && "$lupdate" -silent -no-obsolete -locations none "${sources[@]}" \
        -ts "${files[@]/#/$1/}")
}

if [ $check -eq 0 ]; then
    update "$root/translations"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for f in "${files[@]}"; do
    cp "$root/translations/$f" "$work/$f"
done
update "$work"
for f in "${files[@]}"; do
    if ! diff -u "$root/translations/$f" "$work/$f" >"$work/$f.diff"; then
        echo "translations/$f is not up to date with the sources (run scripts/update-translations.sh):"
        head -n 60 "$work/$f.diff"
        status=1
    fi
    unfinished=$(grep -c -E 'type="(unfinished|vanished|obsolete)"' "$root/translations/$f" || true)
    if [ "$unfinished" -ne 0 ]; then
        echo "translations/$f has $unfinished untranslated entries:"
        grep -n -B3 -E 'type="(unfinished|vanished|obsolete)"' "$root/translations/$f" | grep '<source>' | head -n 40
        status=1
    fi
done
[ $status -eq 0 ] && echo "translations complete: ${files[*]}"
exit $status
