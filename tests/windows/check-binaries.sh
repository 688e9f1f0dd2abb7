#!/usr/bin/env bash
# Checks a Windows binary of the build as a user's machine would load it: it imports only
# DLLs that every 64-bit Windows has (no MinGW runtime beside it), exports what its format
# asks for, and carries a version resource with the product's name, company and version.
#
#   check-binaries.sh FILE PRODUCT COMPANY VERSION [EXPORT...]
set -euo pipefail

file="$1" product="$2" company="$3" version="$4"
shift 4
expected_exports=("$@")
objdump=x86_64-w64-mingw32-objdump
failed=0
fail() { echo "FAIL: $*"; failed=1; }

[ -f "$file" ] || { echo "FAIL: no such file: $file"; exit 1; }
dump="$("$objdump" -p "$file")"

grep -q "^Magic.*20b" <<< "$dump" || fail "not a 64-bit (PE32+) image"

# Windows' own DLLs, and the API sets that stand for them.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|imm32|shlwapi|version|wininet|winmm|ws2_32|wsock32|rpcrt4|dxgi|d2d1|dwrite|d3d11|dwmapi|uxtheme|msvcrt|setupapi|crypt32|bcrypt|opengl32|api-ms-win-[a-z0-9-]+)\.dll$'
imports="$(sed -n 's/^[[:space:]]*DLL Name: //p' <<< "$dump" | sort -fu)"
echo "imports: $(tr '\n' ' ' <<< "$imports")"
[ -n "$imports" ] || fail "no imports found"
while read -r dll; do
    [ -z "$dll" ] && continue
    if ! tr 'A-Z' 'a-z' <<< "$dll" | grep -Eq "$system_dlls"; then
        fail "imports $dll, which Windows does not have"
    fi
done <<< "$imports"

if [ ${#expected_exports[@]} -gt 0 ]; then
    exports="$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<< "$dump" | sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p' | sort)"
    echo "exports: $(tr '\n' ' ' <<< "$exports")"
    wanted="$(printf '%s\n' "${expected_exports[@]}" | sort)"
    [ "$exports" = "$wanted" ] || fail "exports differ from: $(tr '\n' ' ' <<< "$wanted")"
fi

# The version resource's strings are UTF-16: each key is followed by its value.
strings_in="$(strings -e l "$file")"
for pair in "CompanyName=$company" "ProductName=$product" "FileVersion=$version" "ProductVersion=$version"; do
    key="${pair%%=*}" value="${pair#*=}"
    grep -A1 -x "$key" <<< "$strings_in" | tail -1 | grep -qx "$value" \
        || fail "the version resource has no $key \"$value\""
done

[ "$failed" = 0 ] && echo "OK: $file"
exit "$failed"
