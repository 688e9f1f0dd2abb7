#!/usr/bin/env bash
# Runs ctest on the Windows build with one Wine server, and one set of Wine's own background
# programs, for the whole run: a test that starts while the server of the test before is
# shutting down can fail to start, and background programs that a test started would hold
# its output open after it ends. Run on the X display the tests use (tools/test-windows.sh
# runs it under xvfb-run): Wine's desktop opens there. Arguments go to ctest.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
export QUILLANE_WINEPREFIX="$root/build/windows/wine"
wineserver() { WINEPREFIX="$QUILLANE_WINEPREFIX" /usr/lib/wine/wineserver "$@"; }

quietly() { "$@" < /dev/null > /dev/null 2>&1; }
quietly "$root/tools/windows/wine.sh" cmd /c exit   # makes the prefix on the first run
wineserver --wait                                   # until that server has ended
wineserver --persistent
trap 'wineserver --kill' EXIT
quietly "$root/tools/windows/wine.sh" cmd /c exit   # Wine's background programs, apart from any test

ctest --test-dir "$root/build/windows" --output-on-failure "$@"
