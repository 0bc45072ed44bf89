// SPDX-License-Identifier: GPL-3.0-or-later
#include "ordner.h"

#include "dateifehler.h"
#include "pfad_windows.h"

#include <windows.h>

Eintragsart eintragsart(const QString &pfad)
{
    const std::wstring name = windowsPfad(pfad);
    const DWORD eigen = GetFileAttributesW(name.c_str());
    if (eigen == INVALID_FILE_ATTRIBUTES)
        return Eintragsart::fehlt;
    if (!(eigen & FILE_ATTRIBUTE_REPARSE_POINT))
        return (eigen & FILE_ATTRIBUTE_DIRECTORY) ? Eintragsart::ordner : Eintragsart::anderes;
    // A link is followed: opening it reaches its target, or fails when there is none.
    const HANDLE ziel = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (ziel == INVALID_HANDLE_VALUE)
        return Eintragsart::insLeere;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ordner = GetFileInformationByHandle(ziel, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(ziel);
    return ordner ? Eintragsart::ordner : Eintragsart::anderes;
}

std::optional<QString> legeOrdnerAn(const QString &pfad)
{
    const std::wstring name = windowsPfad(pfad);
    if (!CreateDirectoryW(name.c_str(), nullptr)) {
        const DWORD fehler = GetLastError();
        if (fehler != ERROR_ALREADY_EXISTS)
            return dateiFehlerGrund(fehler);
    }
    return std::nullopt;
}
