; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: by default for the current user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\Notenspiegel, with a start-menu entry that calls the launcher. School IT
; installs for all users from an elevated prompt or a deployment tool with /ALLUSERS.
;   Notenspiegel-<Version>-Setup.exe [/S] [/ALLUSERS] [/DESKTOP] [/D=Ordner]
; Neither changes anything while Notenspiegel runs: interactively they ask to close it, silently
; they end with the code 32 and change nothing.
; The uninstaller removes exactly the files the installer put there, and never the working folder
; in Documents, which the program and not the installer fills.
; makensis -DVERSION=… -DORDNER=… -DSTARTER=… -DICON=… -DSEITENBILD=… -DDATEIEN=… -DAUSGABE=… notenspiegel.nsi

Unicode true
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS Win10
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include "${DATEIEN}"

!define SCHLUESSEL "Software\Microsoft\Windows\CurrentVersion\Uninstall\Notenspiegel"
!define ENTFERNER "Deinstallieren.exe"
; The mutex the program and its launcher hold while they run (plattform/laufzeichen_windows.cpp).
!define LAUFZEICHEN "Notenspiegel.laeuft"
; ERROR_SHARING_VIOLATION: its files are in use; the guide's IT section names it.
!define LAEUFT_NOCH 32

Name "Notenspiegel"
Caption "Notenspiegel ${VERSION} installieren"
UninstallCaption "Notenspiegel entfernen"
BrandingText "Notenspiegel ${VERSION}"
OutFile "${AUSGABE}"
InstallDir "$LOCALAPPDATA\Programs\Notenspiegel"
; An update goes where the teacher's earlier installation went.
InstallDirRegKey HKCU "${SCHLUESSEL}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow
; NSIS writes the space lines with a decimal point („25.2 MB“): the functions below write them
; in German.
SpaceTexts none

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "Notenspiegel"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installationsprogramm für Notenspiegel"
VIAddVersionKey /LANG=1031 "CompanyName" "Notenspiegel"
VIAddVersionKey /LANG=1031 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SEITENBILD}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

Var fuerAlle
Var fuerWen

!define MUI_WELCOMEPAGE_TITLE "Notenspiegel ${VERSION} installieren"
!define MUI_WELCOMEPAGE_TEXT "Notenspiegel zeigt die Notenverteilung einer Klassenarbeit als Diagramm und speichert sie als Bild und ausgefülltes PDF-Formular.$\r$\n$\r$\n$fuerWen$\r$\n$\r$\nIhre Arbeiten legt Notenspiegel im Ordner „Notenspiegel“ unter „Dokumente“ ab. Dieser Ordner bleibt erhalten, wenn Sie das Programm aktualisieren oder entfernen.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_SHOW zeigePlatzDerKomponenten
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE pruefeZielordner
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Notenspiegel ist installiert"
!define MUI_FINISHPAGE_TEXT "Sie finden Notenspiegel im Startmenü unter „Notenspiegel“.$\r$\n$\r$\nBeim ersten Start legt es den Ordner „Notenspiegel“ unter „Dokumente“ an, mit Vordruck und Logo."
!define MUI_FINISHPAGE_RUN "$INSTDIR\notenspiegel-starten.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Notenspiegel jetzt starten"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Notenspiegel wird aus dem folgenden Ordner entfernt. Ihr Ordner „Notenspiegel“ unter „Dokumente“ mit Vordruck, Logo, Bildern und PDF-Formularen bleibt erhalten."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

; Waits until no Notenspiegel runs: the running program's files can't be replaced or removed,
; so that an update would keep half of the old one and an uninstall would leave it behind.
!macro WARTE_BIS_GESCHLOSSEN
    ${Do}
        ; Global first, as the program makes it; a denied one runs under another account.
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\${LAUFZEICHEN}") p .r9 ?e'
        Pop $8
        ${If} $9 P= 0
        ${AndIf} $8 <> 5
            System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${LAUFZEICHEN}") p .r9 ?e'
            Pop $8
        ${EndIf}
        ${If} $9 P= 0
        ${AndIf} $8 <> 5
            ${Break}
        ${EndIf}
        ${If} $9 P<> 0
            System::Call 'kernel32::CloseHandle(p r9)'
        ${EndIf}
        ${If} ${Silent}
            SetErrorLevel ${LAEUFT_NOCH}
            Quit
        ${EndIf}
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Bitte schließen Sie Notenspiegel, bevor Sie fortfahren." IDCANCEL`
            SetErrorLevel ${LAEUFT_NOCH}
            Quit
        ${EndIf}
    ${Loop}
!macroend

Section "Notenspiegel (Programm und Startmenü-Eintrag)" programm
    SectionIn RO
    ; Started meanwhile, while the wizard's pages were open.
    !insertmacro WARTE_BIS_GESCHLOSSEN
    Call pruefeZielordner
    SetOutPath "$INSTDIR"
    File /r "${ORDNER}/*"
    File "${STARTER}"
    WriteUninstaller "$INSTDIR\${ENTFERNER}"

    ; The launcher sets up the working folder in Documents and starts the program there.
    CreateShortCut "$SMPROGRAMS\Notenspiegel.lnk" "$INSTDIR\notenspiegel-starten.exe" "" \
        "$INSTDIR\notenspiegel.exe" 0 SW_SHOWNORMAL "" "Notenspiegel einer Klassenarbeit"

    ; SHCTX is HKCU for the current user and HKLM for all users.
    WriteRegStr SHCTX "${SCHLUESSEL}" "DisplayName" "Notenspiegel"
    WriteRegStr SHCTX "${SCHLUESSEL}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${SCHLUESSEL}" "Publisher" "Notenspiegel"
    WriteRegStr SHCTX "${SCHLUESSEL}" "DisplayIcon" "$INSTDIR\notenspiegel.exe,0"
    WriteRegStr SHCTX "${SCHLUESSEL}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${SCHLUESSEL}" "UninstallString" '"$INSTDIR\${ENTFERNER}"'
    WriteRegStr SHCTX "${SCHLUESSEL}" "QuietUninstallString" '"$INSTDIR\${ENTFERNER}" /S'
    WriteRegDWORD SHCTX "${SCHLUESSEL}" "NoModify" 1
    WriteRegDWORD SHCTX "${SCHLUESSEL}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${SCHLUESSEL}" "EstimatedSize" "$0"
SectionEnd

Section /o "Verknüpfung auf dem Desktop" desktop
    SetOutPath "$INSTDIR"
    CreateShortCut "$DESKTOP\Notenspiegel.lnk" "$INSTDIR\notenspiegel-starten.exe" "" \
        "$INSTDIR\notenspiegel.exe" 0 SW_SHOWNORMAL "" "Notenspiegel einer Klassenarbeit"
SectionEnd

Function .onInit
    !insertmacro WARTE_BIS_GESCHLOSSEN
    ${GetParameters} $0
    StrCpy $fuerAlle 0
    ClearErrors
    ${GetOptions} $0 "/ALLUSERS" $1
    ${IfNot} ${Errors}
        StrCpy $fuerAlle 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/DESKTOP" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${desktop} ${SF_SELECTED}
    ${EndIf}

    ${If} $fuerAlle = 1
        UserInfo::GetAccountType
        Pop $1
        ${If} $1 != "Admin"
            MessageBox MB_ICONSTOP "Für die Installation für alle Benutzer (/ALLUSERS) braucht Notenspiegel Administratorrechte. Starten Sie die Installation als Administrator oder ohne /ALLUSERS nur für sich." /SD IDOK
            ; ERROR_ELEVATION_REQUIRED, which deployment tools understand.
            SetErrorLevel 740
            Quit
        ${EndIf}
        ; /D= has already set the folder; without it the folder is Program Files' own, or the
        ; earlier all-users installation's.
        ReadRegStr $1 HKCU "${SCHLUESSEL}" "InstallLocation"
        ${If} $1 == ""
            StrCpy $1 "$LOCALAPPDATA\Programs\Notenspiegel"
        ${EndIf}
        ${If} $INSTDIR == $1
            ReadRegStr $INSTDIR HKLM "${SCHLUESSEL}" "InstallLocation"
            ${If} $INSTDIR == ""
                StrCpy $INSTDIR "$PROGRAMFILES64\Notenspiegel"
            ${EndIf}
        ${EndIf}
        SetShellVarContext all
        StrCpy $fuerWen "Das Programm wird für alle Benutzer dieses Rechners installiert."
    ${Else}
        SetShellVarContext current
        StrCpy $fuerWen "Das Programm wird nur für Sie installiert; dafür brauchen Sie keine Administratorrechte."
    ${EndIf}
FunctionEnd

; A size in KiB as NSIS's own space line rounds and scales it, with a German decimal comma:
; „25,2 MB“. Push the KiB (a decimal, 64 bits), Call, Pop the text.
Function groesseAufDeutsch
    Exch $0
    Push $1
    Push $2
    Push $3
    System::Int64Op $0 < 1024
    Pop $1
    System::Int64Op $0 < 1048576
    Pop $2
    ${If} $1 = 1
        StrCpy $1 0
        StrCpy $3 " KB"
    ${ElseIf} $2 = 1
        StrCpy $1 10
        StrCpy $3 " MB"
    ${Else}
        StrCpy $1 20
        StrCpy $3 " GB"
    ${EndIf}
    ; Half a tenth up, so that 25.17 shows as 25,2.
    System::Int64Op 1 << $1
    Pop $2
    System::Int64Op $2 / 20
    Pop $2
    System::Int64Op $0 + $2
    Pop $0
    System::Int64Op $0 >>> $1
    Pop $2
    System::Int64Op $0 * 10
    Pop $0
    System::Int64Op $0 >>> $1
    Pop $0
    System::Int64Op $0 % 10
    Pop $0
    StrCpy $0 "$2,$0$3"
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; The space the chosen sections need, in $0.
Function benoetigterPlatz
    Push $1
    SectionGetSize ${programm} $0
    ${If} ${SectionIsSelected} ${desktop}
        SectionGetSize ${desktop} $1
        IntOp $0 $0 + $1
    ${EndIf}
    Pop $1
    Push $0
    Call groesseAufDeutsch
    Pop $0
FunctionEnd

; The components page's space line, when it is shown and on every change of the choice.
Function zeigePlatzDerKomponenten
    Push $0
    Call benoetigterPlatz
    SendMessage $mui.ComponentsPage.SpaceRequired ${WM_SETTEXT} 0 "STR:Benötigter Speicher: $0"
    Pop $0
FunctionEnd

Function .onSelChange
    Call zeigePlatzDerKomponenten
FunctionEnd

; The folder page's two lines: the space needed and the space free on the folder's drive. NSIS
; calls this on every change of the folder, after its own check of it.
Function .onVerifyInstDir
    Push $0
    Push $1
    Call benoetigterPlatz
    SendMessage $mui.DirectoryPage.SpaceRequired ${WM_SETTEXT} 0 "STR:Benötigter Speicher: $0"
    ${GetRoot} "$INSTDIR" $0
    System::Call 'kernel32::GetDiskFreeSpaceExW(w "$0\", *l .r1, p 0, p 0) i .r0'
    ${If} $0 <> 0
        System::Int64Op $1 >>> 10
        Call groesseAufDeutsch
        Pop $1
        SendMessage $mui.DirectoryPage.SpaceAvailable ${WM_SETTEXT} 0 "STR:Verfügbarer Speicher: $1"
    ${Else}
        SendMessage $mui.DirectoryPage.SpaceAvailable ${WM_SETTEXT} 0 "STR:"
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd

; The teacher's working folder is never the program's: its files would be replaced on an update
; and removed with the program.
Function pruefeZielordner
    ${If} ${FileExists} "$INSTDIR\.notenspiegel-eingerichtet"
    ${OrIf} ${FileExists} "$INSTDIR\kalvoria.txt"
        MessageBox MB_ICONEXCLAMATION "In „$INSTDIR“ liegen Ihre Arbeiten mit Notenspiegel. Bitte wählen Sie einen anderen Ordner für das Programm." /SD IDOK
        Abort
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro WARTE_BIS_GESCHLOSSEN
    ; Installed for all users when the machine's entry names this folder.
    ReadRegStr $0 HKLM "${SCHLUESSEL}" "InstallLocation"
    ${If} $0 == $INSTDIR
        UserInfo::GetAccountType
        Pop $1
        ${If} $1 != "Admin"
            MessageBox MB_ICONSTOP "Notenspiegel ist für alle Benutzer installiert. Zum Entfernen braucht es Administratorrechte." /SD IDOK
            SetErrorLevel 740
            Quit
        ${EndIf}
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

; Deletes a shortcut only where it leads into this installation's folder: a second installation
; elsewhere has put its own shortcut under the same name. The target is read with IShellLinkW.
!macro ENTFERNE_EIGENE_VERKNUEPFUNG datei
    StrCpy $3 ""
    System::Call "ole32::CoCreateInstance(g '{00021401-0000-0000-C000-000000000046}', p 0, i 1, g '{000214F9-0000-0000-C000-000000000046}', *p .r1) i .r0"
    ${If} $0 = 0
        System::Call "$1->0(g '{0000010b-0000-0000-C000-000000000046}', *p .r2) i .r0"
        ${If} $0 = 0
            StrCpy $6 "${datei}"
            System::Call "$2->5(w r6, i 0) i .r0"
            ${If} $0 = 0
                System::Call "$1->3(w .r3, i ${NSIS_MAX_STRLEN}, p 0, i 0)"
            ${EndIf}
            System::Call "$2->2()"
        ${EndIf}
        System::Call "$1->2()"
    ${EndIf}
    StrLen $4 "$INSTDIR\"
    StrCpy $5 $3 $4
    ${If} $5 == "$INSTDIR\"
        Delete "${datei}"
    ${EndIf}
!macroend

Section "Uninstall"
    !insertmacro WARTE_BIS_GESCHLOSSEN
    !insertmacro ENTFERNE_EIGENE_VERKNUEPFUNG "$SMPROGRAMS\Notenspiegel.lnk"
    !insertmacro ENTFERNE_EIGENE_VERKNUEPFUNG "$DESKTOP\Notenspiegel.lnk"
    !insertmacro PROGRAMMDATEIEN_ENTFERNEN
    Delete "$INSTDIR\notenspiegel-starten.exe"
    Delete "$INSTDIR\${ENTFERNER}"
    ; Only an empty folder goes: whatever else lies there is not the installer's.
    RMDir "$INSTDIR"
    ; The entry under the apps only where it names this folder: a later installation elsewhere
    ; has replaced it with its own.
    ReadRegStr $0 SHCTX "${SCHLUESSEL}" "InstallLocation"
    ${If} $0 == $INSTDIR
        DeleteRegKey SHCTX "${SCHLUESSEL}"
    ${EndIf}
SectionEnd
