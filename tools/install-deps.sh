#!/usr/bin/env bash
# Installs the Debian packages of the given purposes (build, test, bench) that are missing.
# Safe to run again: it does nothing when everything is there.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
purposes=("$@")
[ ${#purposes[@]} -gt 0 ] || purposes=(build)

wanted=()
for purpose in "${purposes[@]}"; do
    while read -r kind package; do
        [ "$kind" = "$purpose" ] && wanted+=("$package")
    done < <(grep -v '^[[:space:]]*#' "$here/debian-packages.txt" | grep -v '^[[:space:]]*$')
done

missing=()
for package in "${wanted[@]}"; do
    status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
    [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
