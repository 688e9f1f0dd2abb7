#!/usr/bin/env bash
# Runs a program of the Windows build under Debian's Wine: the emulator through which ctest
# lists and runs the Windows build's tests. The build has a Wine prefix of its own
# (build/windows/wine), made on first use, and Wine's own messages stay off.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
export WINEPREFIX="${QUILLANE_WINEPREFIX:-$root/build/windows/wine}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="   # no offer to install .NET or a browser engine
wine=/usr/lib/wine/wine64

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # Programs may start side by side: one makes the prefix while the others wait for it.
    flock "$WINEPREFIX/.making" bash -c '[ -f "$WINEPREFIX/system.reg" ] || "$1" wineboot --init > /dev/null 2>&1' _ "$wine"
fi

# A test run under ctest (a gtest filter) that ends in failure before the program printed a
# single line never reached its tests: gtest announces its filter first, and flushes it. Wine
# has, rarely, failed such a start in a twentieth of a second with nothing said; that start is
# made again, and said so, rather than counted as the test's failure. A test that fails or
# crashes once running has printed its filter, so it is never run twice.
case " $* " in
    *" --gtest_filter="*) ;;
    *) exec "$wine" "$@" ;;
esac

output="$(mktemp)"
trap 'rm -f "$output"' EXIT
for attempt in 1 2 3; do
    status=0
    "$wine" "$@" > "$output" 2>&1 || status=$?
    if [ "$status" -eq 0 ] || [ -s "$output" ]; then
        cat "$output"
        exit "$status"
    fi
    echo "wine.sh: the program ended with code $status before printing anything (start $attempt of 3)" >&2
done
exit "$status"
