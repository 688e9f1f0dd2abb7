#!/usr/bin/env bash
# Builds the plug-in for 64-bit Windows on this Linux machine with Debian's MinGW-w64, in
# build/windows: the VST3 bundle, the Standalone application and the installer
# (quillane-free-<version>-setup.exe). Everything is linked statically: nothing is shipped
# beside the binaries but Windows itself.
#
# The first run installs the cross compiler, Wine and NSIS from Debian and builds the
# libraries the plug-in needs for Windows (tools/windows/build-libraries.sh).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" build windows

"$root/tools/windows/build-libraries.sh" "$root/build/windows/libraries"
(cd "$root" && cmake --preset windows && cmake --build --preset windows)

artefacts="$root/build/windows/Quillane_artefacts/Release"
echo "VST3:        $artefacts/VST3/Quillane FREE.vst3"
echo "Standalone:  $artefacts/Standalone/Quillane FREE.exe"
echo "Installer:   $(ls "$root"/build/windows/*-setup.exe)"
