#!/usr/bin/env bash
# Builds the saved-state fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) in the sanitizer build, build/sanitize (where tools/sanitize.sh has built it already),
# and runs it for the given number of seconds (default 90), starting from the committed corpus in
# tests/fuzz/corpus. New inputs it finds go to build/sanitize/fuzz/corpus; a crash, hang or
# failed round trip is written to build/sanitize/fuzz/findings/ and fails the run.
#
#   tools/fuzz.sh            # the bounded run that continuous integration makes
#   tools/fuzz.sh 28800      # a long run (eight hours); extra arguments go to libFuzzer, e.g. -jobs=2
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build test fuzz

seconds="${1:-90}"
shift || true

build="$root/build/sanitize"
(cd "$root" && cmake --preset sanitize && cmake --build --preset fuzz)

work="$build/fuzz"
mkdir -p "$work/corpus" "$work/findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# A saved state is a few hundred bytes; 64 KiB leaves room for anything a host could keep.
"$build/tests/fuzz/QuillaneStateFuzzer" "$work/corpus" "$root/tests/fuzz/corpus" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$work/findings/" -print_final_stats=1 "$@"
