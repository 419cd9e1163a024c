; The Windows installer: the program (Hueglass.exe, and hueglass.com for consoles) with its
; Qt libraries, palettes and catalogs, a Start menu entry and an uninstaller listed in
; Add/Remove Programs; for this user (no administrator needed, %LOCALAPPDATA%\Programs) or
; for every user (Program Files), in English or German.
;   makensis -DVERSION=0.1.0 -DSRC=<the program's folder> -DOUT=<setup.exe> \
;            -DFILES=<files.nsh> -DWINDOW_CLASS=<Qt's window class> Hueglass.nsi
; FILES (written by scripts/windows from SRC) lists every installed file and folder, so that
; the uninstaller removes exactly those. Silent: setup.exe /S [/AllUsers] [/LANG=1031];
; Uninstall.exe /S. The uninstaller keeps the user's Favourites and History in %APPDATA%.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define APP "Hueglass"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Hueglass"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinMessages.nsh
!include "${FILES}"

Name "${APP} ${VERSION}"
OutFile "${OUT}"
BrandingText "${APP} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "Hueglass.ico"
!define MUI_UNICON "Hueglass.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP}.exe"
!define MUI_FINISHPAGE_NOREBOOTSUPPORT

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

; The installer's own version resource.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
!macro VersionKeys LANG DESCRIPTION
  VIAddVersionKey /LANG=${LANG} "ProductName" "${APP}"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANG} "CompanyName" "The Hueglass developers"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "The Hueglass developers"
!macroend
!insertmacro VersionKeys ${LANG_ENGLISH} "Hueglass setup"
!insertmacro VersionKeys ${LANG_GERMAN} "Hueglass-Installation"

LangString Running ${LANG_ENGLISH} "${APP} is still running (a window or a hueglass command). \
Close it, then choose Retry. Cancel stops here, with nothing removed or replaced."
LangString Running ${LANG_GERMAN} "${APP} läuft noch (ein Fenster oder ein hueglass-Befehl). \
Beenden Sie es und wählen Sie dann Wiederholen. Abbrechen hört hier auf; nichts wurde entfernt \
oder ersetzt."
LangString Closing ${LANG_ENGLISH} "Asking ${APP} to close ..."
LangString Closing ${LANG_GERMAN} "${APP} wird gebeten, sich zu beenden …"
LangString Stopped ${LANG_ENGLISH} "Stopped: ${APP} is still running."
LangString Stopped ${LANG_GERMAN} "Abgebrochen: ${APP} läuft noch."
LangString Left ${LANG_ENGLISH} "These files could not be removed:$\r$\n$1$\r$\n${APP} stays in \
Add/Remove Programs: close what holds them and uninstall again."
LangString Left ${LANG_GERMAN} "Diese Dateien konnten nicht entfernt werden:$\r$\n$1$\r$\n${APP} \
bleibt in „Programme hinzufügen oder entfernen“: Schließen Sie, was sie verwendet, und \
deinstallieren Sie erneut."

; Whether a program file is in use: Windows refuses to open a running program for writing.
!macro InUse FILE
  ClearErrors
  ${If} ${FileExists} "$INSTDIR\${FILE}"
    FileOpen $9 "$INSTDIR\${FILE}" a
    ${If} ${Errors}
      StrCpy $0 1
    ${Else}
      FileClose $9
    ${EndIf}
  ${EndIf}
!macroend

; $0 = 1 when a copy of the program runs from $INSTDIR.
!macro ProgramRunning
  StrCpy $0 0
  !insertmacro InUse "${APP}.exe"
  !insertmacro InUse "hueglass.com"
  !insertmacro InUse "Qt6Core.dll"
!macroend

; Asks every window of the program to close (each saves its Favourites first), waits up to
; 10 s, then asks the user; Cancel stops with nothing changed (exit status 2).
!macro CloseProgram
  !insertmacro ProgramRunning
  ${If} $0 == 1
    DetailPrint "$(Closing)"
    close_program:
    StrCpy $1 0
    ${Do}
      FindWindow $1 "${WINDOW_CLASS}" "${APP}" 0 $1
      ${IfThen} $1 == 0 ${|} ${ExitDo} ${|}
      SendMessage $1 ${WM_CLOSE} 0 0 /TIMEOUT=2000
    ${Loop}
    StrCpy $2 0
    ${Do}
      Sleep 250
      IntOp $2 $2 + 1
      !insertmacro ProgramRunning
      ${If} $0 == 0
      ${OrIf} $2 >= 40
        ${ExitDo}
      ${EndIf}
    ${Loop}
    ${If} $0 == 1
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY close_program
      DetailPrint "$(Stopped)"
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
!macroend

!macro RemoveFile FILE
  Delete "$INSTDIR\${FILE}"
!macroend
!macro RemoveFolder FOLDER
  RMDir "$INSTDIR\${FOLDER}"
!macroend
; $1 collects what is still there.
!macro CheckFile FILE
  ${If} ${FileExists} "$INSTDIR\${FILE}"
    StrCpy $1 "$1$\r$\n${FILE}"
  ${EndIf}
!macroend

Function .onInit
  !insertmacro MULTIUSER_INIT
  ${GetParameters} $0
  ${GetOptions} $0 "/LANG=" $1
  ${IfNot} ${Errors}
    StrCpy $LANGUAGE $1
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  ${un.GetParameters} $0
  ${un.GetOptions} $0 "/LANG=" $1
  ${IfNot} ${Errors}
    StrCpy $LANGUAGE $1
  ${EndIf}
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  !insertmacro CloseProgram
  File /r "${SRC}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateDirectory "$SMPROGRAMS\${APP}"
  CreateShortcut "$SMPROGRAMS\${APP}\${APP}.lnk" "$INSTDIR\${APP}.exe"
  ; SHCTX: HKLM for every user, HKCU for this one (MultiUser.nsh chose the context).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "The Hueglass developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP}.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Only what the installer put there (the folder may have been chosen with other files in
; it), and all of it, or the uninstaller and its Add/Remove entry stay to try again.
Section "Uninstall"
  !insertmacro CloseProgram
  !insertmacro InstalledFiles RemoveFile
  !insertmacro InstalledFolders RemoveFolder
  StrCpy $1 ""
  !insertmacro InstalledFiles CheckFile
  ${If} $1 != ""
    DetailPrint "$(Left)"
    MessageBox MB_OK|MB_ICONSTOP "$(Left)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Delete "$SMPROGRAMS\${APP}\${APP}.lnk"
  RMDir "$SMPROGRAMS\${APP}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
