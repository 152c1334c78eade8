; The Windows setup of Pitmaze, built by scripts/package-windows.sh with
; makensis from the folder it stages for the zip:
;   makensis -DVERSION=1.0.0 -DSTAGE=<staged folder> -DSETUP=<setup folder>
;            -DICON=<icon> -DOUTFILE=<setup.exe> pitmaze.nsi
; SETUP holds what the script makes for this build: files.nsh and
; unfiles.nsh (the staged files, put in place and removed one by one, so
; that the uninstaller removes exactly what was installed) and
; pitmaze-installed.txt, the file whose presence beside the programs makes
; them keep their settings in %APPDATA%\pitmaze.
;
; It installs for the current user by default, without administrator
; rights, into %LOCALAPPDATA%\Programs\Pitmaze with its registry entries
; under HKEY_CURRENT_USER; for all users (the page "Install for", or /AllUsers
; on the command line) into Program Files under HKEY_LOCAL_MACHINE, which
; needs administrator rights: the setup asks for them by starting itself
; again. /CurrentUser forces the default; /S installs silently, /D=FOLDER
; (last on the command line) chooses the folder.
;
; The uninstaller removes the files, the Start menu entry, the "Open with"
; entries for .nes files and its own entry in Apps & features. The user's
; settings stay unless "Remove my settings too" is ticked (/RemoveSettings
; on the command line).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Integration.nsh

!define PRODUCT "Pitmaze"
!define PUBLISHER "The Pitmaze authors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pitmaze"
!define UNINSTALLER "uninstall.exe"
!define APPLICATION_KEY "Software\Classes\Applications\pitmaze.exe"
!define PROGID "Pitmaze.Rom"
!define PROGID_KEY "Software\Classes\${PROGID}"
!define EXTENSION_KEY "Software\Classes\.nes"
; Windows' code for "the operation needs administrator rights".
!define ERROR_ELEVATION_REQUIRED 740

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

; The version resource, as pitmaze.exe has it (dist/windows/pitmaze.rc.in).
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Pitmaze setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "InternalName" "pitmaze-setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "See LICENSE"
VIAddVersionKey /LANG=1033 "OriginalFilename" "pitmaze-${VERSION}-windows-x64-setup.exe"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

Var AllUsers        ; 1: for all users, 0: for the current user
Var FolderGiven     ; 1: /D= chose the folder
Var RemoveSettings  ; 1: the uninstaller removes the user's settings too
Var JustMeButton
Var EveryoneButton
Var RemoveSettingsBox

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\pitmaze.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Pitmaze"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
Page custom InstallForPage InstallForLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
UninstPage custom un.SettingsPage un.SettingsLeave
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; Whether the user runs with administrator rights: $0 is 1 or 0.
!macro IS_ADMIN
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
!macroend

; The shell folders and SHCTX (the registry root of the entries) for
; $AllUsers.
!macro USE_CONTEXT
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
!macroend

Function UseInstallMode
  !insertmacro USE_CONTEXT
  ${If} $FolderGiven != 1
    ${If} $AllUsers == 1
      StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
  ${EndIf}
FunctionEnd

; Starts this setup again with administrator rights for all users, and
; ends this one.
Function RestartForAllUsers
  ClearErrors
  ExecShell "runas" "$EXEPATH" "/AllUsers"
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "Installing for all users needs administrator rights."
    Abort
  ${EndIf}
  Quit
FunctionEnd

Function .onInit
  ; /D= sets $INSTDIR before this runs; there is no InstallDir.
  ${If} $INSTDIR != ""
    StrCpy $FolderGiven 1
  ${EndIf}
  StrCpy $AllUsers 0
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/CurrentUser" $2
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ${If} $AllUsers == 1
    !insertmacro IS_ADMIN
    ${If} $0 != 1
      ${If} ${Silent}
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
      ${EndIf}
      Call RestartForAllUsers
    ${EndIf}
  ${EndIf}
  Call UseInstallMode
FunctionEnd

Function InstallForPage
  !insertmacro MUI_HEADER_TEXT "Install for" "Choose who may use Pitmaze on this computer."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 0 100% 12u "Just for &me (no administrator rights needed)"
  Pop $JustMeButton
  ${NSD_CreateRadioButton} 0 18u 100% 12u "For &everyone who uses this computer (needs administrator rights)"
  Pop $EveryoneButton
  ${If} $AllUsers == 1
    ${NSD_Check} $EveryoneButton
  ${Else}
    ${NSD_Check} $JustMeButton
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function InstallForLeave
  ${NSD_GetState} $EveryoneButton $1
  ${If} $1 == ${BST_CHECKED}
    !insertmacro IS_ADMIN
    ${If} $0 != 1
      Call RestartForAllUsers
    ${EndIf}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call UseInstallMode
FunctionEnd

Section "Pitmaze"
  SetOutPath "$INSTDIR"
  !include "${SETUP}\files.nsh"
  SetOutPath "$INSTDIR"
  File "${SETUP}\pitmaze-installed.txt"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\pitmaze.exe" "" "$INSTDIR\pitmaze.exe" 0

  ; "Open with" for .nes files: the program and a type of its own are
  ; offered beside the default program, which stays what it was.
  WriteRegStr SHCTX "${APPLICATION_KEY}" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr SHCTX "${APPLICATION_KEY}\DefaultIcon" "" "$INSTDIR\pitmaze.exe,0"
  WriteRegStr SHCTX "${APPLICATION_KEY}\SupportedTypes" ".nes" ""
  WriteRegStr SHCTX "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\pitmaze.exe" "%1"'
  WriteRegStr SHCTX "${PROGID_KEY}" "" "NES ROM image"
  WriteRegStr SHCTX "${PROGID_KEY}\DefaultIcon" "" "$INSTDIR\pitmaze.exe,0"
  WriteRegStr SHCTX "${PROGID_KEY}\shell\open" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr SHCTX "${PROGID_KEY}\shell\open\command" "" '"$INSTDIR\pitmaze.exe" "%1"'
  WriteRegStr SHCTX "${EXTENSION_KEY}\OpenWithProgids" "${PROGID}" ""
  WriteRegStr SHCTX "${EXTENSION_KEY}\OpenWithList\pitmaze.exe" "" ""
  ${NotifyShell_AssocChanged}

  ; The entry of Apps & features.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pitmaze.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  ; The entry of the machine names this folder when all users have it.
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 == $INSTDIR
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  !insertmacro USE_CONTEXT
  StrCpy $RemoveSettings 0
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/RemoveSettings" $2
  ${IfNot} ${Errors}
    StrCpy $RemoveSettings 1
  ${EndIf}
  ${If} $AllUsers == 1
    !insertmacro IS_ADMIN
    ${If} $0 != 1
      ${IfNot} ${Silent}
        MessageBox MB_ICONSTOP "Pitmaze was installed for all users: uninstalling it needs administrator rights."
      ${EndIf}
      SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.SettingsPage
  !insertmacro MUI_HEADER_TEXT "Your settings" "Choose whether your settings go too."
  nsDialogs::Create 1018
  Pop $0
  ; The folder as the current user has it, whoever installed Pitmaze.
  SetShellVarContext current
  ${NSD_CreateLabel} 0 0 100% 24u "Pitmaze keeps the offsets it remembers for each ROM and its other settings in $APPDATA\pitmaze. They stay there unless you tick the box."
  Pop $0
  !insertmacro USE_CONTEXT
  ${NSD_CreateCheckbox} 0 30u 100% 12u "&Remove my settings too"
  Pop $RemoveSettingsBox
  ${If} $RemoveSettings == 1
    ${NSD_Check} $RemoveSettingsBox
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function un.SettingsLeave
  ${NSD_GetState} $RemoveSettingsBox $1
  ${If} $1 == ${BST_CHECKED}
    StrCpy $RemoveSettings 1
  ${Else}
    StrCpy $RemoveSettings 0
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !include "${SETUP}\unfiles.nsh"
  Delete "$INSTDIR\pitmaze-installed.txt"
  Delete "$INSTDIR\${UNINSTALLER}"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  DeleteRegKey SHCTX "${APPLICATION_KEY}"
  DeleteRegKey SHCTX "${PROGID_KEY}"
  DeleteRegValue SHCTX "${EXTENSION_KEY}\OpenWithProgids" "${PROGID}"
  DeleteRegKey SHCTX "${EXTENSION_KEY}\OpenWithList\pitmaze.exe"
  ; The extension's keys go only when nothing else is left in them.
  DeleteRegKey /ifempty SHCTX "${EXTENSION_KEY}\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "${EXTENSION_KEY}\OpenWithList"
  DeleteRegKey /ifempty SHCTX "${EXTENSION_KEY}"
  ${NotifyShell_AssocChanged}

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${If} $AllUsers != 1
    ; The user's keys and folder that the setup may have been the first to
    ; make go when nothing else is in them (the machine's are the system's).
    DeleteRegKey /ifempty HKCU "Software\Classes\Applications"
    DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
  ${EndIf}

  ${If} $RemoveSettings == 1
    ; A Pitmaze.cfg put beside the programs by hand counts as a setting.
    Delete "$INSTDIR\Pitmaze.cfg"
    SetShellVarContext current
    RMDir /r "$APPDATA\pitmaze"
    !insertmacro USE_CONTEXT
  ${EndIf}
  ; The folder stays when it holds anything the setup did not put there.
  RMDir "$INSTDIR"
  ${If} $AllUsers != 1
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}
SectionEnd
