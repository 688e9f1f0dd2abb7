#!/usr/bin/env bash
# Builds the plug-in and its unit and host tests with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checks on) in build/sanitize and runs them: the hosts of the
# tests load the instrumented plug-in bundles. Any report fails the run. The same build holds the
# saved-state fuzzer (libFuzzer's coverage is compiled into the shared code), which
# tools/fuzz.sh runs.
#
# The real-time binary is left out: it replaces the C allocator to count allocations, which
# AddressSanitizer replaces too.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build test fuzz

build="$root/build/sanitize"
suppressions="$root/tools/sanitizers"

# Leak checks stay off while building: JUCE's LV2 build step runs the instrumented plug-in
# to write its description, and a leak report there is not one of ours to read.
export ASAN_OPTIONS="detect_leaks=0"
(cd "$root" && cmake --preset sanitize && cmake --build --preset sanitize)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$build" --output-on-failure -j2 "$@"
