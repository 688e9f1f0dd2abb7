#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own made afresh: a silent install
# puts the VST3 and the CLAP where hosts look and the application in Program Files with a Start-menu entry
# and an uninstaller registered in Apps & features; a second install over the first works;
# the uninstaller removes everything the installer put there (the common plug-in folders too,
# when it made them and they are empty) and nothing else; an install into a folder given with
# /D= goes there; and an install that cannot finish (a file where a folder must go, a /D=
# folder that cannot be made) exits with an error, says why on standard error and leaves the
# machine as it found it.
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

listing() { (cd "$drive_c" && find . -path ./windows -prune -o -path ./users -prune -o -print | sort); }
installed_nowhere() {   # $1: the case; $2: the listing before it
    local after
    after="$(listing)"
    if [ "$after" != "$2" ]; then
        fail "$1: the machine differs from before:"
        diff <(echo "$2") <(echo "$after") || true
    fi
    if wine reg query "$uninstall_key" > /dev/null 2>&1; then
        fail "$1: an entry in Apps & features"
    fi
}

installed_correctly() {   # $1: the case; $2: the application's folder
    local app_dir="$2"
    cmp -s "$bundle/Contents/x86_64-win/$product.vst3" "$vst3_dir/$product.vst3/Contents/x86_64-win/$product.vst3" \
        || fail "$1: the VST3 is not in the common VST3 folder"
    cmp -s "$clap" "$clap_dir/$product.clap" || fail "$1: the CLAP is not in the common CLAP folder"
    cmp -s "$standalone" "$app_dir/$product.exe" || fail "$1: the application is not in $app_dir"
    [ -f "$app_dir/Uninstall.exe" ] || fail "$1: no uninstaller"
    [ -f "$menu_entry" ] || fail "$1: no Start-menu entry"
    local key
    key="$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')"
    for value in "DisplayName.*$product" "DisplayVersion.*$version" "Publisher.*$company" "UninstallString.*Uninstall.exe" \
                 "QuietUninstallString.*Uninstall.exe\" /S"; do
        grep -Eq "$value" <<< "$key" || fail "$1: Apps & features has no $value"
    done
}

# An install that cannot finish: a non-zero exit, one line on standard error saying why, and
# nothing left behind. $1: the case; the rest: the installer's arguments.
refused() {
    local case="$1" before status=0 said
    shift
    before="$(listing)"
    said="$(wine "$setup" /S "$@" 2>&1 > /dev/null)" || status=$?
    settle
    [ "$status" != 0 ] || fail "$case: the installer exited with 0"
    grep -q "$product was not installed: " <<< "$said" || fail "$case: standard error does not say why: $said"
    echo "$case: exit $status, $(grep "was not installed" <<< "$said" | tr -d '\r')"
    installed_nowhere "$case" "$before"
}

# On a machine with no plug-ins yet: the uninstaller takes away the common folders it made.
pristine="$(listing)"
wine "$setup" /S && settle || fail "the first install exited with $?"
installed_correctly "first install on a new machine" "$app_dir"
wine "C:\\Program Files\\$company\\$product\\Uninstall.exe" /S || fail "the uninstaller exited with $?"
settle
installed_nowhere "uninstalled from a new machine" "$pristine"

# Other plug-ins already installed: they must outlive the uninstaller.
mkdir -p "$vst3_dir/Other.vst3/Contents/x86_64-win" "$clap_dir"
echo other > "$vst3_dir/Other.vst3/Contents/x86_64-win/Other.vst3"
echo other > "$clap_dir/Other.clap"
before="$(listing)"

wine "$setup" /S && settle || fail "the silent install exited with $?"
installed_correctly "first install" "$app_dir"

wine "$setup" /S && settle || fail "the second install exited with $?"
installed_correctly "second install" "$app_dir"

wine "C:\\Program Files\\$company\\$product\\Uninstall.exe" /S || fail "the uninstaller exited with $?"
settle
installed_nowhere "uninstalled" "$before"
[ -f "$vst3_dir/Other.vst3/Contents/x86_64-win/Other.vst3" ] || fail "the uninstaller removed another VST3 plug-in"
[ -f "$clap_dir/Other.clap" ] || fail "the uninstaller removed another CLAP plug-in"

# A folder of the user's choice. (/D= comes last and unquoted; Wine quotes an argument with a
# space, so this one has none.)
wine "$setup" /S "/D=C:\\Studio\\Quillane" && settle || fail "the install with /D= exited with $?"
installed_correctly "installed with /D=" "$drive_c/Studio/Quillane"
wine "C:\\Studio\\Quillane\\Uninstall.exe" /S || fail "the uninstaller of the /D= install exited with $?"
settle
[ ! -e "$drive_c/Studio/Quillane" ] || fail "the uninstaller left the /D= folder"
rmdir "$drive_c/Studio" || fail "the /D= install left files in its parent folder"
installed_nowhere "uninstalled from the /D= folder" "$before"

# A file where the company's folder in Program Files must go: checked before anything is copied,
# so neither plug-in is put down.
echo in-the-way > "$drive_c/Program Files/$company"
refused "a file where the application's folder must go"
rm "$drive_c/Program Files/$company"

# A file where the bundle's folder must go.
echo in-the-way > "$vst3_dir/$product.vst3"
refused "a file where the VST3 bundle must go"
rm "$vst3_dir/$product.vst3"

# /D= folders that cannot be made: NSIS alone would install into the default folder instead.
echo a-file > "$drive_c/a-file"
refused "a /D= folder under a file" "/D=C:\\a-file\\Quillane"
refused "a /D= folder on a drive that does not exist" "/D=Q:\\Plug-ins\\Quillane"
refused "a /D= folder quoted (NSIS takes it only unquoted)" "/D=C:\\Studio Apps\\$product"
rm "$drive_c/a-file"

[ "$failed" = 0 ] && echo "OK: installer"
exit "$failed"
