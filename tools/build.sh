#!/usr/bin/env bash
# Builds Quillane FREE in Release as VST3, LV2, CLAP and Standalone, and quillane-render, and
# installs the plug-ins where Linux hosts look for them (~/.vst3, ~/.lv2, ~/.clap) and
# quillane-render in ~/.local/bin.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build

build="$root/build/release"
(cd "$root" && cmake --preset release && cmake --build --preset release)

artefacts="$build/Quillane_artefacts/Release"
install_bundle() {
    local bundle="$1" destination="$2"
    mkdir -p "$destination"
    rm -rf "$destination/$(basename "$bundle")"
    cp -R "$bundle" "$destination/"
    echo "Installed $destination/$(basename "$bundle")"
}
install_bundle "$artefacts/VST3/Quillane FREE.vst3" "$HOME/.vst3"
install_bundle "$artefacts/LV2/Quillane FREE.lv2" "$HOME/.lv2"
install_bundle "$artefacts/CLAP/Quillane FREE.clap" "$HOME/.clap"
mkdir -p "$HOME/.local/bin"
install -m 0755 "$build/tools/render/quillane-render" "$HOME/.local/bin/quillane-render"
echo "Installed $HOME/.local/bin/quillane-render"
echo "Standalone application: $artefacts/Standalone/Quillane FREE"
