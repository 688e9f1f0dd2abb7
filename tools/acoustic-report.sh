#!/usr/bin/env bash
# Redraws the acoustic report in docs/acoustics: quillane-render renders the impulse responses
# of every room at depth 0, 0.5 and 1 and the pan law (into build/acoustics), and
# tools/acoustics/report.py measures them (RT60 from the Schroeder decay, EDT, early delay, wet
# level, the wet path's frequency response) and writes the table and the plots.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build report

build="$root/build/release"
(cd "$root" && cmake --preset release && cmake --build --preset release --target QuillaneRender)

renders="$root/build/acoustics"
rm -rf "$renders"
"$build/tools/render/quillane-render" impulses "$renders"
/usr/bin/python3 "$root/tools/acoustics/report.py" "$renders" "$root/docs/acoustics"
echo "Wrote $root/docs/acoustics"
