; Setup program of Tivolen, built by CMake (target "installer",
; installer/Installer.cmake):  makensis -DBUILD_NSH=<build>/installer/build.nsh tivolen.nsi
; BUILD_NSH defines what this build knows (VERSION, VERSION_NUMBERS, OUTFILE,
; ICON, README, MAIN_CLASS, MAIN_CAPTION) and the macros InstallFiles and
; RemoveFiles: the exact list of the program's files, the portable zip's too.
;
; For all users (the default for an administrator): the program in Program
; Files\Tivolen and a Start-menu shortcut for everyone. For the current user
; only (the default without administrator rights): the user's own programs
; folder (AppData\Local\Programs\Tivolen) and Start menu. Both: the settings
; folder ProgramData\tivolen writable by every user, and, if chosen, a sign-in
; entry for the installing user. /S installs and uninstalls silently,
; /AllUsers or /CurrentUser picks the mode, /D=folder (last) the folder.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "${BUILD_NSH}"

!define PRODUCT "Tivolen"
!define PUBLISHER "The Tivolen developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tivolen"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_FOLDER "tivolen"  ; under ProgramData, the program's own name for it

; Per machine or per user; the mode of an earlier installation is found by
; its Apps entry (HKLM or HKCU).
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"

!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
UninstallCaption "${PRODUCT} ${VERSION} Uninstall"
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
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Tivolen now"
!define MUI_FINISHPAGE_RUN_FUNCTION StartTivolen
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; Asks a running Tivolen to close its main window, as the user would, so that
; it removes its keyboard hook and saves its settings, and waits for its
; process to end: the window goes before the process has let go of
; tivolen.exe. Never ends it any other way: while it still runs, the user may
; close it and retry, or cancel (silent: cancel).
!macro DEFINE_CLOSE_TIVOLEN prefix
Function ${prefix}CloseTivolen
  Push $0
  Push $1
  Push $2
  Push $3
  retry:
  FindWindow $0 "${MAIN_CLASS}" "${MAIN_CAPTION}"
  ${If} $0 <> 0
    DetailPrint "Closing the running Tivolen"
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r2)'
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r2) p .r3'  ; SYNCHRONIZE
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    ${If} $3 != 0
      System::Call 'kernel32::WaitForSingleObject(p r3, i 10000) i .r1'
      System::Call 'kernel32::CloseHandle(p r3)'
    ${Else}
      ; No handle to wait on: watch the window instead.
      StrCpy $1 0
      ${DoWhile} $1 < 100
        FindWindow $0 "${MAIN_CLASS}" "${MAIN_CAPTION}"
        ${IfThen} $0 = 0 ${|} ${Break} ${|}
        Sleep 100
        IntOp $1 $1 + 1
      ${Loop}
      ${IfThen} $0 = 0 ${|} StrCpy $1 0 ${|}
    ${EndIf}
    ${If} $1 != 0  ; not ended within 10 s
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
          "Tivolen is still running. Close it from its window or tray icon, then press Retry." \
          /SD IDCANCEL IDRETRY retry
      Abort "Tivolen is still running."
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_TIVOLEN ""
!insertmacro DEFINE_CLOSE_TIVOLEN "un."

; Started by the shell, so that it runs as the signed-in user and not with
; the setup's administrator rights.
Function StartTivolen
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\tivolen.exe"'
FunctionEnd

; The settings folder is one for the machine in either mode: ProgramData.
!macro SETTINGS_FOLDER_TO var
  SetShellVarContext all
  StrCpy ${var} "$APPDATA\${SETTINGS_FOLDER}"
  ${If} $MultiUser.InstallMode == "CurrentUser"
    SetShellVarContext current
  ${EndIf}
!macroend

Function .onInit
  SetRegView 64  ; before MultiUser reads the earlier installation's entry
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Tivolen (required)" SecProgram
  SectionIn RO
  Call CloseTivolen
  SetOutPath "$INSTDIR"
  !insertmacro InstallFiles
  ; The sign-in choice of this installation holds, not an earlier one's.
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Every user's settings live in one file that the program writes whoever
  ; runs it. Folders under ProgramData let only their creator change what
  ; is inside, so every user (the well-known group "Users", by its SID so
  ; that it works in every language) gets modify rights, inherited by the
  ; settings file. icacls is taken from the system folder by full path.
  ; Without administrator rights this works only for a folder the user
  ; created; otherwise the folder stays as the earlier installation left it.
  !insertmacro SETTINGS_FOLDER_TO $1
  CreateDirectory "$1"
  nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$1" /grant *S-1-5-32-545:(OI)(CI)M'
  Pop $0
  ${If} $0 != 0
    DetailPrint "Could not let every user change the settings folder (icacls: $0)"
  ${EndIf}

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tivolen.exe" "" "$INSTDIR\tivolen.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tivolen.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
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
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  MessageBox MB_YESNO|MB_ICONQUESTION \
      "Keep your Tivolen settings for a later installation?" /SD IDYES IDYES keep
  !insertmacro SETTINGS_FOLDER_TO $1
  RMDir /r "$1"
  keep:
SectionEnd
