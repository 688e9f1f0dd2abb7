; The Windows installer: the VST3 and the CLAP into the common VST3 and CLAP folders, where
; every host looks, and the Standalone application into Program Files with a Start-menu entry; an uninstaller
; registered in Apps & features. "/S" installs (or uninstalls) silently. Any failure aborts
; with a non-zero exit code.
;
; Built by tools/build-windows.sh:
;   makensis -DVERSION=0.95 -DCOMPANY=... -DPRODUCT=... -DVST3_BUNDLE=<dir> -DCLAP=<file> -DSTANDALONE=<exe>
;            -DOUTFILE=<setup.exe> installer.nsi

; A 64-bit installer for a 64-bit plug-in: it sees the real Program Files and registry.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define BUNDLE_NAME "${PRODUCT}.vst3"
!define BUNDLE_BINARY "Contents\x86_64-win\${PRODUCT}.vst3"
!define APP_NAME "${PRODUCT}.exe"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${COMPANY}\${PRODUCT}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${COMPANY}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${COMPANY}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Stops the installation with exit code 2 if anything since the last ClearErrors failed.
!macro AbortOnError what
    IfErrors 0 +3
        DetailPrint "Could not ${what}"
        Abort "Could not ${what}"
!macroend

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "${PRODUCT}"
    ClearErrors
    SetOverwrite on

    SetOutPath "$COMMONFILES64\VST3\${BUNDLE_NAME}\Contents\x86_64-win"
    File "/oname=${PRODUCT}.vst3" "${VST3_BUNDLE}\${BUNDLE_BINARY}"
    !insertmacro AbortOnError "install the VST3 plug-in"

    SetOutPath "$COMMONFILES64\CLAP"
    File "/oname=${PRODUCT}.clap" "${CLAP}"
    !insertmacro AbortOnError "install the CLAP plug-in"

    SetOutPath "$INSTDIR"
    File "/oname=${APP_NAME}" "${STANDALONE}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    !insertmacro AbortOnError "install the application"

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${APP_NAME}"
    !insertmacro AbortOnError "create the Start-menu entry"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    !insertmacro AbortOnError "register the uninstaller"
SectionEnd

; Removes what the installer put there and the folders it made, if nothing else is in them.
Section "Uninstall"
    Delete "$COMMONFILES64\VST3\${BUNDLE_NAME}\${BUNDLE_BINARY}"
    RMDir "$COMMONFILES64\VST3\${BUNDLE_NAME}\Contents\x86_64-win"
    RMDir "$COMMONFILES64\VST3\${BUNDLE_NAME}\Contents"
    RMDir "$COMMONFILES64\VST3\${BUNDLE_NAME}"

    Delete "$COMMONFILES64\CLAP\${PRODUCT}.clap"
    RMDir "$COMMONFILES64\CLAP"

    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\${APP_NAME}"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    ; The company's folder only where the installer made it: never a folder the user chose.
    ${If} "$INSTDIR" == "$PROGRAMFILES64\${COMPANY}\${PRODUCT}"
        RMDir "$PROGRAMFILES64\${COMPANY}"
    ${EndIf}

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
