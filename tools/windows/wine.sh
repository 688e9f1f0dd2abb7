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

exec "$wine" "$@"
