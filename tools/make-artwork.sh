#!/usr/bin/env bash
# Redraws the window artwork, resources/QuillaneLogo.png, and the application icon,
# resources/QuillaneIcon.png, with the generator in tools/artwork,
# built in build/tools against the plug-in's shared code. Commit the image with any change to
# the generator; the next build of the plug-in embeds it.
#
# Extra arguments go to the generator, e.g. a view of the artwork as the editor shows it:
#   tools/make-artwork.sh --preview build/artwork-preview.png --preview-scale 2 --guides
# QUILLANE_ARTWORK_BUILD_DIR may name an existing build folder to build the generator in instead.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build artwork

build="${QUILLANE_ARTWORK_BUILD_DIR:-$root/build/tools}"
if [ -n "${QUILLANE_ARTWORK_BUILD_DIR:-}" ]; then
    cmake -S "$root" -B "$build" -DQUILLANE_BUILD_TOOLS=ON
    cmake --build "$build" --target QuillaneArtwork
else
    (cd "$root" && cmake --preset tools && cmake --build --preset tools)
fi

"$build/tools/artwork/QuillaneArtwork" "$root/resources/QuillaneLogo.png" --icon "$root/resources/QuillaneIcon.png" "$@"
echo "Wrote $root/resources/QuillaneLogo.png and $root/resources/QuillaneIcon.png"
