#!/usr/bin/env bash
# Builds everything with its tests and runs every test. Windows are shown on a virtual
# X display, so no screen is needed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build test

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLANE_BUILD_TESTS=ON
cmake --build "$build"

xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$build" --output-on-failure
