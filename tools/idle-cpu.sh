#!/usr/bin/env bash
# Measures what an open, idle window costs: starts the Standalone application on a virtual
# X display with no audio, lets it settle, and prints the CPU time it uses over ten seconds.
# Usage: tools/idle-cpu.sh [path to the Standalone application]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build/release/Quillane_artefacts/Release/Standalone/Quillane FREE}"
[ -x "$app" ] || { echo "No Standalone application at $app: run tools/build.sh first" >&2; exit 1; }

if [ -z "${QUILLANE_IDLE_DISPLAY:-}" ]; then
    exec env QUILLANE_IDLE_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$app"
fi

"$app" > /dev/null 2>&1 &
pid=$!
sleep 5
read -r -a before < "/proc/$pid/stat"
sleep 10
read -r -a after < "/proc/$pid/stat"
kill "$pid"

ticks=$(( after[13] + after[14] - before[13] - before[14] ))
awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "CPU time over 10 s with the window open: %.2f s (%.1f %% of one core)\n", t / hz, 100 * t / hz / 10 }'
