; Setup program of Tivolen, built by CMake (target "installer",
; installer/Installer.cmake):  makensis -DBUILD_NSH=<build>/installer/build.nsh tivolen.nsi
; BUILD_NSH defines what this build knows (VERSION, VERSION_NUMBERS, OUTFILE,
; ICON, README, MAIN_CLASS, MAIN_CAPTION) and the macros InstallFiles and
; RemoveFiles: the exact list of the program's files, the portable zip's too.
;
; Per machine (administrator): the program in Program Files\Tivolen, the
; settings folder ProgramData\tivolen writable by every user, a Start-menu
; shortcut for everyone, and, if chosen, a sign-in entry for the installing user.
; /S installs and uninstalls silently; /D=folder picks the folder.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"
!include "${BUILD_NSH}"

!define PRODUCT "Tivolen"
!define PUBLISHER "The Tivolen developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tivolen"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_FOLDER "tivolen"  ; under ProgramData, the program's own name for it

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_NUMBERS}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Freeware. Copyright (C) 2026 the Tivolen developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_TEXT "Read me"
!define MUI_PAGE_HEADER_SUBTEXT "What Tivolen does and how to start typing."
!define MUI_LICENSEPAGE_TEXT_TOP "Press Page Down to see the rest."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "The read-me is installed with the program."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${README}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tivolen.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Tivolen now"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; Asks a running Tivolen to close its main window, as the user would, so that
; it removes its keyboard hook and saves its settings; waits for it to go.
; Never ends it any other way: while it still runs, the user may close it and
; retry, or cancel (silent: cancel).
!macro DEFINE_CLOSE_TIVOLEN prefix
Function ${prefix}CloseTivolen
  Push $0
  Push $1
  retry:
  StrCpy $1 0
  wait:
  FindWindow $0 "${MAIN_CLASS}" "${MAIN_CAPTION}"
  ${If} $0 <> 0
    ${If} $1 = 0
      DetailPrint "Closing the running Tivolen"
      SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    ${EndIf}
    ${If} $1 < 100  ; 10 s
      Sleep 100
      IntOp $1 $1 + 1
      Goto wait
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Tivolen is still running. Close it from its window or tray icon, then press Retry." \
        /SD IDCANCEL IDRETRY retry
    Abort "Tivolen is still running."
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_TIVOLEN ""
!insertmacro DEFINE_CLOSE_TIVOLEN "un."

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Tivolen (required)" SecProgram
  SectionIn RO
  Call CloseTivolen
  SetOutPath "$INSTDIR"
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Every user's settings live in one file that the program writes whoever
  ; runs it. Folders under ProgramData let only their creator change what
  ; is inside, so every user (the well-known group "Users", by its SID so
  ; that it works in every language) gets modify rights, inherited by the
  ; settings file. icacls is taken from the system folder by full path.
  CreateDirectory "$APPDATA\${SETTINGS_FOLDER}"
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$APPDATA\${SETTINGS_FOLDER}" /grant *S-1-5-32-545:(OI)(CI)M'
  Pop $0
  ${If} $0 != 0
    DetailPrint "Could not let every user change the settings folder (icacls: $0)"
  ${EndIf}

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tivolen.exe" "" "$INSTDIR\tivolen.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tivolen.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; A Run entry of the installing user; the program then starts hidden in the
; tray (its "Start minimized" setting) in whatever folder Windows gives it.
Section "Start Tivolen when I sign in" SecSignIn
  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\tivolen.exe"'
SectionEnd

Section "Uninstall"
  Call un.CloseTivolen

  !insertmacro RemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"  ; only when empty: never anything the user put there
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  MessageBox MB_YESNO|MB_ICONQUESTION \
      "Keep your Tivolen settings for a later installation?" /SD IDYES IDYES keep
  RMDir /r "$APPDATA\${SETTINGS_FOLDER}"
  keep:
SectionEnd
