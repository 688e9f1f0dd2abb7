#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own made afresh: a silent install
# puts the VST3 and the CLAP where hosts look and the application in Program Files with a Start-menu entry
# and an uninstaller registered in Apps & features; a second install over the first works;
# the uninstaller removes everything the installer put there and nothing else; and a failed
# install exits with an error.
#
#   check-installer.sh SETUP.EXE VST3_BUNDLE CLAP STANDALONE.EXE PRODUCT COMPANY VERSION
set -euo pipefail

setup="$1" bundle="$2" clap="$3" standalone="$4" product="$5" company="$6" version="$7"
root="$(cd "$(dirname "$0")/../.." && pwd)"
export QUILLANE_WINEPREFIX="$(dirname "$setup")/wine-installer"
rm -rf "$QUILLANE_WINEPREFIX"

wine() { "$root/tools/windows/wine.sh" "$@"; }
settle() { WINEPREFIX="$QUILLANE_WINEPREFIX" /usr/lib/wine/wineserver -w; }   # until every program in the prefix has ended
failed=0
fail() { echo "FAIL: $*"; failed=1; }

wine cmd /c ver > /dev/null   # makes the prefix
settle
drive_c="$QUILLANE_WINEPREFIX/drive_c"
vst3_dir="$drive_c/Program Files/Common Files/VST3"
clap_dir="$drive_c/Program Files/Common Files/CLAP"
app_dir="$drive_c/Program Files/$company/$product"
menu_entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$product.lnk"
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"

# Other plug-ins already installed: they must outlive the uninstaller.
mkdir -p "$vst3_dir/Other.vst3/Contents/x86_64-win" "$clap_dir"
echo other > "$vst3_dir/Other.vst3/Contents/x86_64-win/Other.vst3"
echo other > "$clap_dir/Other.clap"

listing() { (cd "$drive_c" && find "Program Files" "ProgramData" | sort); }
before="$(listing)"

installed_correctly() {
    cmp -s "$bundle/Contents/x86_64-win/$product.vst3" "$vst3_dir/$product.vst3/Contents/x86_64-win/$product.vst3" \
        || fail "$1: the VST3 is not in the common VST3 folder"
    cmp -s "$clap" "$clap_dir/$product.clap" || fail "$1: the CLAP is not in the common CLAP folder"
    cmp -s "$standalone" "$app_dir/$product.exe" || fail "$1: the application is not in Program Files"
    [ -f "$app_dir/Uninstall.exe" ] || fail "$1: no uninstaller"
    [ -f "$menu_entry" ] || fail "$1: no Start-menu entry"
    local key
    key="$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')"
    for value in "DisplayName.*$product" "DisplayVersion.*$version" "Publisher.*$company" "UninstallString.*Uninstall.exe" \
                 "QuietUninstallString.*Uninstall.exe\" /S"; do
        grep -Eq "$value" <<< "$key" || fail "$1: Apps & features has no $value"
    done
}

wine "$setup" /S && settle || fail "the silent install exited with $?"
installed_correctly "first install"

wine "$setup" /S && settle || fail "the second install exited with $?"
installed_correctly "second install"

wine "C:\\Program Files\\$company\\$product\\Uninstall.exe" /S || fail "the uninstaller exited with $?"
settle
after="$(listing)"
if [ "$after" != "$before" ]; then
    fail "after uninstalling, Program Files and ProgramData differ from before the install:"
    diff <(echo "$before") <(echo "$after") || true
fi
[ -f "$vst3_dir/Other.vst3/Contents/x86_64-win/Other.vst3" ] || fail "the uninstaller removed another VST3 plug-in"
[ -f "$clap_dir/Other.clap" ] || fail "the uninstaller removed another CLAP plug-in"
if wine reg query "$uninstall_key" > /dev/null 2>&1; then
    fail "the uninstaller left its entry in Apps & features"
fi

# A file where the bundle's folder must go: the install cannot finish and must say so.
echo in-the-way > "$vst3_dir/$product.vst3"
if wine "$setup" /S; then
    fail "an install that could not write the VST3 exited with 0"
fi
settle

[ "$failed" = 0 ] && echo "OK: installer"
exit "$failed"
