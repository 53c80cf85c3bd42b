#!/usr/bin/env bash
# Checks ELF programs for the hardening Debian builds its packages with (https://wiki.debian.org/Hardening,
# the features hardening-check from devscripts reports): a position-independent executable, read-only
# relocations (-z relro) bound at start-up (-z now), and fortified libc calls (_FORTIFY_SOURCE) wherever the
# program makes a call that has a fortified form. Prints one line per program and feature; exits non-zero
# when a feature is missing.
#
#   scripts/check-hardening.sh [--pie-only] PROGRAM...
#
# --pie-only checks position independence alone (builds without the package's flags).
set -uo pipefail
export LC_ALL=C
pie_only=0
if [ "${1:-}" = --pie-only ]; then
    pie_only=1
    shift
fi
[ $# -gt 0 ] || { echo "usage: $0 [--pie-only] PROGRAM..." >&2; exit 2; }
failed=0
report() { # PROGRAM FEATURE OK DETAIL
    if [ "$3" = 1 ]; then echo "$1: $2: yes${4:+ ($4)}"; else echo "$1: $2: NO${4:+ ($4)}"; failed=1; fi
}
for program in "$@"; do
    name=$(basename "$program")
    if ! header=$(readelf -h "$program" 2>&1); then
        echo "$name: not an ELF file: $header" >&2
        failed=1
        continue
    fi
    # A PIE is a shared object (DYN) with PIE set in its FLAGS_1; a plain shared library has no PIE flag.
    dynamic=$(readelf -d "$program")
    grep -q 'Type: *DYN' <<<"$header" && grep -q 'FLAGS_1.*PIE' <<<"$dynamic"
    report "$name" PIE $((! $?))
    [ $pie_only = 1 ] && continue
    readelf -lW "$program" | grep -q GNU_RELRO
    report "$name" RELRO $((! $?))
    grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$dynamic"
    report "$name" BIND_NOW $((! $?))
    # Imported libc functions: fortified ones end in _chk; the plain forms listed have a fortified variant.
    imports=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
    fortified=$(grep -c '^__.*_chk$' <<<"$imports")
    plain=$(grep -cEx '(mem(cpy|move|set)|str(n?cpy|n?cat)|stpn?cpy|v?s?n?printf|v?fprintf|v?dprintf|read|pread|recv|recvfrom|getcwd|realpath|gets|fgets|wcs(n?cpy|n?cat))' <<<"$imports")
    if [ "$fortified" -gt 0 ]; then
        report "$name" FORTIFY 1 "$fortified fortified call(s), $plain plain"
    elif [ "$plain" -eq 0 ]; then
        report "$name" FORTIFY 1 "no call that has a fortified form"
    else
        report "$name" FORTIFY 0 "$plain plain call(s) and no fortified one"
    fi
done
exit $failed
