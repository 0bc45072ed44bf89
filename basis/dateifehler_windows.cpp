// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateifehler.h"

#include "pfad_windows.h"

#include <windows.h>

std::optional<Fehlergrund> fehlergrundVon(int fehlernummer)
{
    switch (DWORD(fehlernummer)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED:
        return Fehlergrund::datentraegerVoll;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return Fehlergrund::inAnderemProgrammOffen;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return Fehlergrund::zugriffVerweigert;
    case ERROR_WRITE_PROTECT:
        return Fehlergrund::schreibgeschuetzt;
    case ERROR_DIRECTORY_NOT_SUPPORTED:
        return Fehlergrund::istEinOrdner;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return Fehlergrund::nameZuLang;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
    case ERROR_NO_UNICODE_TRANSLATION:
        return Fehlergrund::nameUngueltig;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        return Fehlergrund::ordnerNichtGefunden;
    case ERROR_CANT_RESOLVE_FILENAME:
        return Fehlergrund::zuVieleVerknuepfungen;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_SECTOR_NOT_FOUND:
        return Fehlergrund::datentraegerfehler;
    case ERROR_FILE_TOO_LARGE:
        return Fehlergrund::dateiZuGross;
    case ERROR_TOO_MANY_OPEN_FILES:
        return Fehlergrund::zuVieleOffeneDateien;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return Fehlergrund::zuWenigArbeitsspeicher;
    case ERROR_BUSY:
        return Fehlergrund::inBenutzung;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return Fehlergrund::schonVorhanden;
    case ERROR_NOT_SAME_DEVICE:
        return Fehlergrund::andererDatentraeger;
    case ERROR_NOT_READY:
        return Fehlergrund::laufwerkNichtBereit;
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_SEM_TIMEOUT:
        return Fehlergrund::netzlaufwerkNichtErreichbar;
    default:
        return std::nullopt;
    }
}
