#!/usr/bin/env bash
# Builds the Debian package quillane-free_0.95_amd64.deb in build/package and checks it with
# lintian: the VST3 in /usr/lib/vst3, the LV2 bundle in /usr/lib/lv2, the CLAP in /usr/lib/clap, the Standalone
# application (quillane-free) and quillane-render in /usr/bin, a desktop entry with its icon,
# and the README, licence and changelog in /usr/share/doc/quillane-free. Its dependencies are
# the shared libraries the binaries really need, as dpkg-shlibdeps finds them.
#
#   tools/package.sh                       # builds in build/release first
#   tools/package.sh --from build/test     # packages what another Release build made
#   tools/package.sh --out DIR             # writes the package into DIR
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
out="$root/build/package"
from=""

while [ $# -gt 0 ]; do
    case "$1" in
        --from) from="$(cd "$2" && pwd)"; shift 2 ;;
        --out)  mkdir -p "$2"; out="$(cd "$2" && pwd)"; shift 2 ;;
        *) echo "usage: tools/package.sh [--from BUILD_FOLDER] [--out FOLDER]" >&2; exit 2 ;;
    esac
done

"$root/tools/install-deps.sh" build package

if [ -z "$from" ]; then
    (cd "$root" && cmake --preset release && cmake --build --preset release)
    from="$build"
fi

version="$(sed -n 's/^project(Quillane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
package="quillane-free_${version}_amd64"
artefacts="$from/Quillane_artefacts/Release"
stage="$out/$package"
doc="$stage/usr/share/doc/quillane-free"

rm -rf "$stage"
mkdir -p "$stage/DEBIAN" "$stage/usr/lib/vst3" "$stage/usr/lib/lv2" "$stage/usr/lib/clap" "$stage/usr/bin" "$doc" \
         "$stage/usr/share/applications" "$stage/usr/share/icons/hicolor/256x256/apps" "$stage/usr/share/man/man1"

cp -R "$artefacts/VST3/Quillane FREE.vst3" "$stage/usr/lib/vst3/"
cp -R "$artefacts/LV2/Quillane FREE.lv2" "$stage/usr/lib/lv2/"
install -m 0644 "$artefacts/CLAP/Quillane FREE.clap" "$stage/usr/lib/clap/"
install -m 0755 "$artefacts/Standalone/Quillane FREE" "$stage/usr/bin/quillane-free"
install -m 0755 "$from/tools/render/quillane-render" "$stage/usr/bin/quillane-render"

install -m 0644 "$root/packaging/quillane-free.desktop" "$stage/usr/share/applications/"
install -m 0644 "$root/resources/QuillaneIcon.png" "$stage/usr/share/icons/hicolor/256x256/apps/quillane-free.png"
install -m 0644 "$root/README.md" "$root/packaging/copyright" "$doc/"
gzip -9n < "$root/packaging/changelog" > "$doc/changelog.gz"
for page in quillane-free quillane-render; do
    gzip -9n < "$root/packaging/$page.1" > "$stage/usr/share/man/man1/$page.1.gz"
done

# Plug-in binaries are loaded, not run: not executable. Everything stripped of debugging data.
find "$stage/usr/lib" \( -name '*.so' -o -name '*.clap' \) -exec chmod 0644 {} +
find "$stage" -type d -exec chmod 0755 {} +
elves=("$stage/usr/bin/quillane-free" "$stage/usr/bin/quillane-render")
while IFS= read -r -d '' library; do elves+=("$library"); done < <(find "$stage/usr/lib" \( -name '*.so' -o -name '*.clap' \) -print0)
strip --strip-unneeded --remove-section=.comment --remove-section=.note "${elves[@]}"

# dpkg-shlibdeps reads the package's name from a debian/control of its own.
shlibs="$(mktemp -d)"
trap 'rm -rf "$shlibs"' EXIT
mkdir -p "$shlibs/debian"
printf 'Source: quillane-free\n\nPackage: quillane-free\nArchitecture: amd64\n' > "$shlibs/debian/control"
depends="$(cd "$shlibs" && dpkg-shlibdeps -O "${elves[@]/#/-e}" | sed -n 's/^shlibs:Depends=//p')"

cat > "$stage/DEBIAN/control" <<CONTROL
Package: quillane-free
Version: $version
Architecture: amd64
Maintainer: Tallowmere Audio <packages@tallowmere.audio>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Section: sound
Priority: optional
Homepage: https://tallowmere.audio
Description: stereo spatial reverb (VST3, LV2 and CLAP plug-in, application)
 Quillane FREE places a sound between the loudspeakers by an angle, narrows or
 widens its image, pushes it back by a depth that makes it quieter and duller,
 and gives it one of three rooms. Every instance in a host knows the others,
 so one window can place them all.
 .
 This package holds the VST3, LV2 and CLAP plug-ins, the stand-alone application
 quillane-free, and quillane-render, which renders audio files through the
 plug-in from the command line.
CONTROL

(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum > DEBIAN/md5sums)

dpkg-deb --root-owner-group -Zxz --build "$stage" "$out/$package.deb" > /dev/null
echo "Built $out/$package.deb"

# lintian fails this script on any error or warning. It has two remarks at its informational
# level, explained in README.md: the binaries are not linked with -z now (hardening-no-bindnow).
lintian --info --fail-on error,warning "$out/$package.deb"
