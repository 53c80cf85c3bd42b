; The Windows installer of Tessaro, made by scripts/windows/package.sh:
;   makensis -DVERSION=1.0.20 -DSTAGE=<folder with the programs> -DOUTFILE=<setup.exe> tessaro.nsi
;
; It installs for the current user, without administrator rights (so that the program's own update can run it),
; into %LOCALAPPDATA%\Programs\Tessaro; /S installs silently, /S /RUN also starts the program afterwards (the
; update hands over that way), /D=FOLDER (last, unquoted) chooses the folder. The uninstaller is registered in
; "Programs and Features" of that user.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh

!define PRODUCT "Tessaro"
!define PUBLISHER "Norvanta"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaro"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tessaro"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${STAGE}\tessaro.ico"
!define MUI_UNICON "${STAGE}\tessaro.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tessaro.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the default; the installer follows the user's interface language otherwise.
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

LangString StartMenuName ${LANG_RUSSIAN} "Универсальный конфигуратор ВАРКО"
LangString StartMenuName ${LANG_ENGLISH} "VARKO universal configurator"
LangString StillRunning ${LANG_RUSSIAN} "Tessaro запущен. Закройте программу и нажмите «Повтор»."
LangString StillRunning ${LANG_ENGLISH} "Tessaro is running. Close it and choose Retry."

Section "Tessaro" SecMain
    SectionIn RO
    SetOutPath "$INSTDIR"
    ; A running copy keeps its program file open. The update starts the installer while the program it replaces
    ; is still ending: give it ten seconds before asking (a silent install then gives up).
    StrCpy $R1 0
    retry:
    IfFileExists "$INSTDIR\tessaro.exe" 0 free
    ClearErrors
    FileOpen $0 "$INSTDIR\tessaro.exe" a
    IfErrors 0 opened
    IntOp $R1 $R1 + 1
    IntCmp $R1 20 ask wait ask
    wait:
    Sleep 500
    Goto retry
    ask:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY retry
    Abort
    opened:
    FileClose $0
    free:

    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\$(StartMenuName).lnk" "$INSTDIR\tessaro.exe" "" "$INSTDIR\tessaro.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tessaro.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

    ; /RUN: start the program once a silent install is done (the update's hand-over).
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/RUN" $1
    IfErrors +2 0
        Exec '"$INSTDIR\tessaro.exe"'
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\$(StartMenuName).lnk"
    ; Only what the installer put there: logs and settings of the user stay.
    RMDir /r "$INSTDIR\platforms"
    RMDir /r "$INSTDIR\styles"
    RMDir /r "$INSTDIR\translations"
    Delete "$INSTDIR\*.exe"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\tessaro.ico"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
