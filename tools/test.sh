#!/usr/bin/env bash
# Builds everything with its tests and runs every test. Windows are shown on a virtual
# X display, so no screen is needed.
#
# After the suite itself, the same suite runs again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (tools/sanitize.sh), the threaded tests built with
# ThreadSanitizer (tools/tsan.sh), the saved-state fuzzer for a bounded time
# (tools/fuzz.sh), and the Windows build's tests under Wine (tools/test-windows.sh).
# "tools/test.sh --quick" runs the suite alone.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build test fuzz package windows

build="$root/build/test"
(cd "$root" && cmake --preset test && cmake --build --preset test)

xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$build" --output-on-failure -j2

if [ "${1:-}" = "--quick" ]; then
    exit 0
fi

step() { echo; echo "== $1 =="; }
step "AddressSanitizer and UndefinedBehaviorSanitizer";  "$root/tools/sanitize.sh"
step "ThreadSanitizer";                                   "$root/tools/tsan.sh"
step "Saved-state fuzzer";                                "$root/tools/fuzz.sh"
step "64-bit Windows, under Wine";                        "$root/tools/test-windows.sh"
