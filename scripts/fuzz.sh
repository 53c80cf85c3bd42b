#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each, with AddressSanitizer and UBSan.
#
#   scripts/fuzz.sh SECONDS [TARGET...]     # TARGET: updateinfo, gzip, ... (default: every fuzz_* target)
#
# Installs clang when it is missing and builds the fuzz tree in ./build-fuzz (or $TESSARO_FUZZ_BUILD_DIR) with
# clang and -DTESSARO_FUZZ=ON; a target that does not build makes the exit status 2. Each target starts from its
# kept inputs in tests/fuzz/<name>-corpus (left untouched; new inputs go to <build>/fuzz-corpus/<name>) and its
# dictionary tests/fuzz/<name>.dict when there is one. A crash, leak, sanitizer report, failed check or time-out
# is written to <build>/fuzz-findings/ and makes the exit status 1.
# Keep an input that found a fault, once fixed, in the target's corpus: the test suite replays it.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ || $1 -lt 1 ]]; then
    echo "usage: $0 SECONDS [TARGET...]" >&2
    exit 2
fi
seconds=$1
shift

scripts/install-deps.sh fuzz || exit 2
build_dir=${TESSARO_FUZZ_BUILD_DIR:-build-fuzz}
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}" # as in build.sh: a second checkout reuses the cache
if [[ ! -f $build_dir/build.ninja ]]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTESSARO_FUZZ=ON >/dev/null || exit 2
fi

if [[ $# -gt 0 ]]; then
    targets=("${@/#/fuzz_}")
else
    mapfile -t targets < <(cmake --build "$build_dir" --target help | sed -n 's/^\(fuzz_[a-z0-9_]*\):.*/\1/p' | grep -v _autogen | sort -u)
fi
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "no fuzz targets in $build_dir" >&2
    exit 2
fi
cmake --build "$build_dir" --target "${targets[@]}" || exit 2

# Corpora whose directory is named after what they hold rather than after the target.
declare -A corpus_of=([franswers]=answers-corpus)

findings=$build_dir/fuzz-findings
mkdir -p "$findings"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen
# Settings written by a target go to a throw-away home, never the user's.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

failed=()
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    seeds=$root/tests/fuzz/${corpus_of[$name]:-$name-corpus}
    work=$build_dir/fuzz-corpus/$name
    mkdir -p "$work"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$findings/$name-")
    dict=$root/tests/fuzz/$name.dict
    [[ -f $dict ]] && args+=(-dict="$dict")
    dirs=("$work")
    [[ -d $seeds ]] && dirs+=("$seeds")
    # Targets that parse JSON take the slow unwinder on every allocation: Qt is built without frame pointers,
    # and the stack of the JSON parser's own leak must reach the frame that the suppressions name.
    asan=$ASAN_OPTIONS
    [[ $name == updateinfo || $name == settingsimport || $name == cli* ]] && asan+=:fast_unwind_on_malloc=0
    echo "== $target: ${seconds}s"
    log=$build_dir/fuzz-$name.log
    if ASAN_OPTIONS=$asan "$build_dir/tests/$target" "${args[@]}" "${dirs[@]}" >"$log" 2>&1; then
        grep -E '^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+ *DONE)' "$log" | tr '\n' ' '
        echo
    else
        echo "FINDING in $target (log: $log)"
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|.*fuzz check failed|artifact_prefix|Test unit written)' "$log" | head -8
        failed+=("$target")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "findings: ${failed[*]} (inputs in $findings)"
    exit 1
fi
echo "no findings in ${#targets[@]} targets"
