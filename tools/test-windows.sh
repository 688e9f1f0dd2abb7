#!/usr/bin/env bash
# Builds the plug-in and its tests for 64-bit Windows in build/windows (the build of
# tools/build-windows.sh, with the tests) and runs them under Wine on a virtual X display:
# the unit tests, the built VST3 in a Windows host program, Steinberg's validator, the
# binaries' imports, exports and version resources, and the installer. Extra arguments go
# to ctest (e.g. -R Host).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build windows

"$root/tools/windows/build-libraries.sh" "$root/build/windows/libraries"
(cd "$root" && cmake --preset windows && cmake --build --preset windows-tests)

xvfb-run -a -s "-screen 0 1920x1080x24" "$root/tools/windows/ctest-under-wine.sh" -j2 "$@"
