; The Windows installer: the VST3 and the CLAP into the common VST3 and CLAP folders, where
; every host looks, and the Standalone application into Program Files with a Start-menu entry; an uninstaller
; registered in Apps & features. "/S" installs (or uninstalls) silently.
;
; All or nothing: every folder and file is checked before anything is copied (a folder can be
; made or already is one, a file can be written: a plug-in that a running host holds open
; cannot), and a failure at any point takes back whatever was put down, restoring files an
; earlier install left there. A failed install exits with code 2 and says why: in a message box,
; or on a silent install as one line on standard error. A /D= folder that cannot be used is
; such a failure, not a quiet return to the default folder.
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
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define BUNDLE_NAME "${PRODUCT}.vst3"
!define BUNDLE_BINARY "Contents\x86_64-win\${PRODUCT}.vst3"
!define APP_NAME "${PRODUCT}.exe"

; Where everything goes.
!define VST3_FOLDER "$COMMONFILES64\VST3\${BUNDLE_NAME}\Contents\x86_64-win"
!define CLAP_FOLDER "$COMMONFILES64\CLAP"
!define MENU_FOLDER "$SMPROGRAMS"
!define VST3_FILE "${VST3_FOLDER}\${PRODUCT}.vst3"
!define CLAP_FILE "${CLAP_FOLDER}\${PRODUCT}.clap"
!define APP_FILE "$INSTDIR\${APP_NAME}"
!define UNINSTALLER_FILE "$INSTDIR\Uninstall.exe"
!define MENU_FILE "${MENU_FOLDER}\${PRODUCT}.lnk"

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

Var Problem            ; why the install cannot go on
Var KeyExisted         ; the uninstall entry of an earlier install was there

;--------------------------------------------------------------------------------------------
; Says why the install failed (message box, or a line on standard error when silent) and ends
; it with exit code 2.
Function ReportFailure
    DetailPrint "$Problem"
    ${If} ${Silent}
        ; A GUI program has a standard error only when its caller gave one (a script's pipe or
        ; file); otherwise the line goes to the console it was started from, if any.
        System::Call 'kernel32::GetStdHandle(i -12) p .r0'
        ${If} $0 P= 0
        ${OrIf} $0 P= -1
            System::Call 'kernel32::AttachConsole(i -1) i .r1'
            FileOpen $0 "CONOUT$$" a
        ${EndIf}
        FileWrite $0 "${PRODUCT} was not installed: $Problem$\r$\n"
    ${Else}
        MessageBox MB_ICONSTOP "${PRODUCT} was not installed: $Problem"
    ${EndIf}
    SetErrorLevel 2
FunctionEnd

; Input on the stack: a folder. Output on the stack: the deepest folder of that path which
; exists already, or "" when the folder cannot be made (a file stands in its path, or its
; drive does not exist).
Function ExistingAncestor
    Exch $0
    Push $1
    ${Do}
        ${If} ${FileExists} "$0\*.*"
            ${Break}
        ${EndIf}
        ${GetParent} "$0" $1
        ${If} ${FileExists} "$0"
        ${OrIf} $1 == ""
        ${OrIf} $1 == $0
            StrCpy $0 ""
            ${Break}
        ${EndIf}
        StrCpy $0 $1
    ${Loop}
    Pop $1
    Exch $0
FunctionEnd

; Removes the folders of a path made by this install, deepest first, down to the one that
; existed before it (each only if empty).
!macro RemoveFoldersMadeSince path existing
    ${If} ${existing} != ""
        StrCpy $0 "${path}"
        ${Do}
            ${IfThen} $0 == ${existing} ${|} ${ExitDo} ${|}
            ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
            RMDir "$0"
            ${GetParent} "$0" $0
        ${Loop}
    ${EndIf}
!macroend

; Makes a folder, remembering what existed before; a folder that cannot be made is a failure.
!macro MakeFolder path existing
    Push "${path}"
    Call ExistingAncestor
    Pop ${existing}
    ${If} ${existing} == ""
        StrCpy $Problem "the folder ${path} cannot be made: a file stands in its path or its drive does not exist"
        Goto failed
    ${EndIf}
    ClearErrors
    CreateDirectory "${path}"
    ${IfNot} ${FileExists} "${path}\*.*"
        StrCpy $Problem "the folder ${path} cannot be made"
        Goto failed
    ${EndIf}
!macroend

; Checks that a file can be written, and keeps a copy of one that is there already, which a
; failure puts back.
!macro CheckFile path backup existed
    ${If} ${FileExists} "${path}\*.*"
        StrCpy $Problem "${path} is a folder"
        Goto failed
    ${EndIf}
    ClearErrors
    ${If} ${FileExists} "${path}"
        StrCpy ${existed} 1
        FileOpen $0 "${path}" a
        ${If} ${Errors}
            StrCpy $Problem "${path} cannot be written: it is read-only or in use (close any program that has it loaded)"
            Goto failed
        ${EndIf}
        FileClose $0
        CopyFiles /SILENT "${path}" "$PLUGINSDIR\${backup}"
        ${IfNot} ${FileExists} "$PLUGINSDIR\${backup}"
            StrCpy $Problem "${path} could not be copied aside before it is replaced"
            Goto failed
        ${EndIf}
    ${Else}
        StrCpy ${existed} 0
        FileOpen $0 "${path}" w
        ${If} ${Errors}
            StrCpy $Problem "${path} cannot be written"
            Goto failed
        ${EndIf}
        FileClose $0
        Delete "${path}"
    ${EndIf}
!macroend

; Puts a file back as it was before the install: the earlier copy, or nothing.
!macro RestoreFile path backup existed
    ${If} ${existed} == 1
        Delete "${path}"
        CopyFiles /SILENT "$PLUGINSDIR\${backup}" "${path}"
    ${ElseIf} ${existed} == 0
        Delete "${path}"
    ${EndIf}
!macroend

; Stops the installation if anything since the last ClearErrors failed.
!macro FailOnError what
    ${If} ${Errors}
        StrCpy $Problem "could not ${what}"
        Goto failed
    ${EndIf}
!macroend

;--------------------------------------------------------------------------------------------
Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all

    ; NSIS quietly puts back the default folder when the one given with /D= cannot be used (or
    ; is quoted, which it does not take), and takes /D= off $CMDLINE: the process's own command
    ; line tells what was asked for.
    System::Call 'kernel32::GetCommandLineW() w .r0'
    StrLen $1 $0
    StrCpy $2 0
    ${DoWhile} $2 < $1
        StrCpy $3 $0 4 $2
        StrCpy $5 $0 5 $2
        ${If} $3 S== " /D="
        ${OrIf} $5 S== ' "/D='
            ${If} $3 S== " /D="
                IntOp $2 $2 + 4
            ${Else}
                IntOp $2 $2 + 5
            ${EndIf}
            StrCpy $3 $0 "" $2
            ${Do}
                StrCpy $4 $3 1 -1
                ${If} $4 == "\"
                ${OrIf} $4 == '"'
                ${OrIf} $4 == " "
                    StrCpy $3 $3 -1
                ${Else}
                    ${ExitDo}
                ${EndIf}
            ${Loop}
            ${If} $3 != $INSTDIR
                StrCpy $Problem "the folder given with /D= cannot be used: $3 (a file stands in its path or its drive does not exist; /D= must come last, unquoted)"
                Call ReportFailure
                Abort
            ${EndIf}
            ${Break}
        ${EndIf}
        IntOp $2 $2 + 1
    ${Loop}
FunctionEnd

; The directory page offers no folder that cannot be made.
Function .onVerifyInstDir
    Push $INSTDIR
    Call ExistingAncestor
    Pop $0
    ${If} $0 == ""
        Abort
    ${EndIf}
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Var Vst3Existing
Var ClapExisting
Var AppExisting
Var MenuExisting
Var Vst3Existed
Var ClapExisted
Var AppExisted
Var UninstallerExisted
Var MenuExisted

Section "${PRODUCT}"
    InitPluginsDir
    SetOverwrite on
    ; Nothing is put back that was not checked first.
    StrCpy $Vst3Existed ""
    StrCpy $ClapExisted ""
    StrCpy $AppExisted ""
    StrCpy $UninstallerExisted ""
    StrCpy $MenuExisted ""
    StrCpy $KeyExisted 0
    ClearErrors
    EnumRegValue $0 HKLM "${UNINSTALL_KEY}" 0
    ${IfNot} ${Errors}
        StrCpy $KeyExisted 1
    ${EndIf}

    ; Every target is checked before anything is copied.
    DetailPrint "Checking where the plug-ins and the application go"
    !insertmacro MakeFolder "${VST3_FOLDER}" $Vst3Existing
    !insertmacro MakeFolder "${CLAP_FOLDER}" $ClapExisting
    !insertmacro MakeFolder "$INSTDIR" $AppExisting
    !insertmacro MakeFolder "${MENU_FOLDER}" $MenuExisting
    !insertmacro CheckFile "${VST3_FILE}" "vst3" $Vst3Existed
    !insertmacro CheckFile "${CLAP_FILE}" "clap" $ClapExisted
    !insertmacro CheckFile "${APP_FILE}" "app" $AppExisted
    !insertmacro CheckFile "${UNINSTALLER_FILE}" "uninstaller" $UninstallerExisted
    !insertmacro CheckFile "${MENU_FILE}" "menu" $MenuExisted

    ClearErrors
    SetOutPath "${VST3_FOLDER}"
    File "/oname=${PRODUCT}.vst3" "${VST3_BUNDLE}\${BUNDLE_BINARY}"
    !insertmacro FailOnError "install the VST3 plug-in"

    SetOutPath "${CLAP_FOLDER}"
    File "/oname=${PRODUCT}.clap" "${CLAP}"
    !insertmacro FailOnError "install the CLAP plug-in"

    SetOutPath "$INSTDIR"
    File "/oname=${APP_NAME}" "${STANDALONE}"
    WriteUninstaller "${UNINSTALLER_FILE}"
    !insertmacro FailOnError "install the application"

    CreateShortcut "${MENU_FILE}" "${APP_FILE}"
    !insertmacro FailOnError "create the Start-menu entry"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "${APP_FILE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"${UNINSTALLER_FILE}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"${UNINSTALLER_FILE}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    !insertmacro FailOnError "register the uninstaller"
    Return

failed:
    ; Out of the folders about to be removed.
    SetOutPath "$PLUGINSDIR"
    !insertmacro RestoreFile "${VST3_FILE}" "vst3" $Vst3Existed
    !insertmacro RestoreFile "${CLAP_FILE}" "clap" $ClapExisted
    !insertmacro RestoreFile "${APP_FILE}" "app" $AppExisted
    !insertmacro RestoreFile "${UNINSTALLER_FILE}" "uninstaller" $UninstallerExisted
    !insertmacro RestoreFile "${MENU_FILE}" "menu" $MenuExisted
    ${If} $KeyExisted == 0
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${EndIf}
    !insertmacro RemoveFoldersMadeSince "${VST3_FOLDER}" $Vst3Existing
    !insertmacro RemoveFoldersMadeSince "${CLAP_FOLDER}" $ClapExisting
    !insertmacro RemoveFoldersMadeSince "$INSTDIR" $AppExisting
    !insertmacro RemoveFoldersMadeSince "${MENU_FOLDER}" $MenuExisting
    Call ReportFailure
    Abort "$Problem"
SectionEnd

; Removes what the installer put there and the folders it made, if nothing else is in them.
Section "Uninstall"
    Delete "$COMMONFILES64\VST3\${BUNDLE_NAME}\${BUNDLE_BINARY}"
    RMDir "$COMMONFILES64\VST3\${BUNDLE_NAME}\Contents\x86_64-win"
    RMDir "$COMMONFILES64\VST3\${BUNDLE_NAME}\Contents"
    RMDir "$COMMONFILES64\VST3\${BUNDLE_NAME}"
    RMDir "$COMMONFILES64\VST3"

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
