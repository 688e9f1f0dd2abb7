#!/usr/bin/env bash
# The Debian package as a user installs it: built from a build's artefacts and checked by lintian
# (tools/package.sh), unpacked into a temporary root, and its VST3 and LV2 loaded from there by
# the tests' own VST3 and LV2 hosts and by lilv's lv2info.
#
#   check-package.sh SOURCE_FOLDER BUILD_FOLDER VST3_HOST_TESTS LV2_HOST_TESTS
set -euo pipefail

root="$1" build="$2" vst3_tests="$3" lv2_tests="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$root/tools/package.sh" --from "$build" --out "$work"
deb="$(ls "$work"/quillane-free_*_amd64.deb)"
unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"

for path in "usr/lib/vst3/Quillane FREE.vst3/Contents/x86_64-linux/Quillane FREE.so" \
            "usr/lib/lv2/Quillane FREE.lv2/manifest.ttl" \
            usr/bin/quillane-free usr/bin/quillane-render \
            usr/share/applications/quillane-free.desktop \
            usr/share/icons/hicolor/256x256/apps/quillane-free.png \
            usr/share/doc/quillane-free/README.md usr/share/doc/quillane-free/copyright; do
    [ -e "$unpacked/$path" ] || { echo "the package lacks /$path"; exit 1; }
done

depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libstdc++6 libfreetype6 libsndfile1; do
    grep -q "$library" <<< "$depends" || { echo "Depends lacks $library: $depends"; exit 1; }
done

"$unpacked/usr/bin/quillane-render" --help > /dev/null

QUILLANE_VST3_BUNDLE="$unpacked/usr/lib/vst3/Quillane FREE.vst3" "$vst3_tests" --gtest_filter='Vst3.*'
QUILLANE_LV2_BUNDLE="$unpacked/usr/lib/lv2/Quillane FREE.lv2" "$lv2_tests" --gtest_filter='Lv2Plugin.*:Lv2Info.*'
