#!/usr/bin/env bash
# Builds, for 64-bit Windows, the libraries that Debian's JUCE takes from the system instead
# of bundling them (libpng and libjpeg, for JUCE's image formats), the XML parser that reads
# saved states (pugixml) and the test framework (GoogleTest), and installs them, static,
# into the folder given.
#
# Their sources are Debian's own source packages for the release this machine runs, fetched
# with apt through a private configuration (the system's apt sources are not touched), so
# they carry Debian's patches and are verified against Debian's signed indexes.
#
#   tools/windows/build-libraries.sh PREFIX
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
prefix="$1"
work="$(dirname "$prefix")/library-sources"
toolchain="$root/cmake/toolchains/MinGW-w64.cmake"
packages=(libpng1.6 libjpeg-turbo pugixml googletest)

# Built once for this release and this script: any change to either builds them again.
. /etc/os-release
stamp="$prefix/.built-$VERSION_CODENAME-$(sha1sum "$0" | cut -c1-12)"
if [ -f "$stamp" ]; then
    exit 0
fi
rm -rf "$prefix"

# A private apt state: the release's source index only, signed by Debian's archive key.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $VERSION_CODENAME main" \
    > "$apt_dir/sources.list"
apt_options=(-q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update
rm -rf "$work/src" && mkdir -p "$work/src"
(cd "$work/src" && apt-get "${apt_options[@]}" source "${packages[@]}")

source_of() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -1; }

build() {
    local name="$1" source="$2"; shift 2
    cmake -S "$source" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    cmake --build "$work/build/$name"
    cmake --install "$work/build/$name"
}

build libpng "$(source_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
build libjpeg "$(source_of libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
      -DWITH_SIMD=OFF -DWITH_JAVA=OFF
build pugixml "$(source_of pugixml)" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
build googletest "$(source_of googletest)" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=OFF

# JUCE reads libjpeg's internals inside a namespace of its own, after <windows.h> has
# declared a global "boolean": the header must declare its own there too, and jpegint.h,
# which libjpeg does not install, must be beside jpeglib.h.
sed -i 's|^#ifndef __RPCNDR_H__.*$|#if 1 /* always: JUCE includes this inside a namespace */|' "$prefix/include/jconfig.h"
grep -q '^#if 1 /\* always' "$prefix/include/jconfig.h"
cp "$(source_of libjpeg-turbo)/jpegint.h" "$prefix/include/"

touch "$stamp"
