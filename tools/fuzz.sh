#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in the
# sanitizer build, build/sanitize (where tools/sanitize.sh has built them already), and runs each
# from its committed corpus: the saved-state fuzzer for the given number of seconds (default 90,
# corpus tests/fuzz/corpus), then the shared table's fuzzer for two thirds of that
# (tests/fuzz/slot-corpus). New inputs go to build/sanitize/fuzz/NAME/corpus; a crash, hang or
# broken rule is written to build/sanitize/fuzz/NAME/findings/ and fails the run.
#
#   tools/fuzz.sh            # the bounded run that continuous integration makes
#   tools/fuzz.sh 28800      # a long run (eight hours); extra arguments go to libFuzzer, e.g. -jobs=2
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build test fuzz

seconds="${1:-90}"
shift || true
# The shared table's reader is small: two thirds of the time is plenty.
slot_seconds=$(( seconds * 2 / 3 ))

build="$root/build/sanitize"
(cd "$root" && cmake --preset sanitize && cmake --build --preset fuzz)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# fuzz NAME SECONDS MAX_LEN [libFuzzer arguments]: runs build/sanitize/tests/fuzz/QuillaneNAMEFuzzer
# from its committed corpus; its new inputs and findings go to build/sanitize/fuzz/NAME.
fuzz() {
    local name="$1" time="$2" max_len="$3"
    shift 3
    local work="$build/fuzz/$name" seeds="$root/tests/fuzz/corpus"
    [ "$name" = Slot ] && seeds="$root/tests/fuzz/slot-corpus"
    mkdir -p "$work/corpus" "$work/findings"
    echo "-- $name fuzzer, $time s --"
    "$build/tests/fuzz/Quillane${name}Fuzzer" "$work/corpus" "$seeds" \
        -max_total_time="$time" -max_len="$max_len" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$work/findings/" -print_final_stats=1 "$@"
}

# A saved state is a few hundred bytes; 64 KiB leaves room for anything a host could keep.
fuzz State "$seconds" 65536 "$@"
# The whole table is about 100 KiB; the first slots are where the reader's decisions are.
fuzz Slot "$slot_seconds" 16384 "$@"
