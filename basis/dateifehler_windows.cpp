// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateifehler.h"

#include "pfad_windows.h"

#include <windows.h>

QString dateiFehlerGrund(int fehlernummer)
{
    switch (DWORD(fehlernummer)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED:
        return QStringLiteral("Datenträger voll");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return QStringLiteral("Die Datei ist in einem anderen Programm geöffnet (dort schließen und noch einmal "
                              "speichern)");
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return QStringLiteral("Zugriff verweigert");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("Schreibgeschützt");
    case ERROR_DIRECTORY_NOT_SUPPORTED:
        return QStringLiteral("Ist ein Ordner");
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return QStringLiteral("Name zu lang");
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
    case ERROR_NO_UNICODE_TRANSLATION:
        return QStringLiteral("Name ungültig");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        return QStringLiteral("Ordner nicht gefunden");
    case ERROR_CANT_RESOLVE_FILENAME:
        return QStringLiteral("Zu viele Verknüpfungen");
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_SECTOR_NOT_FOUND:
        return QStringLiteral("Lese- oder Schreibfehler des Datenträgers");
    case ERROR_FILE_TOO_LARGE:
        return QStringLiteral("Datei zu groß");
    case ERROR_TOO_MANY_OPEN_FILES:
        return QStringLiteral("Zu viele offene Dateien");
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    case ERROR_BUSY:
        return QStringLiteral("Datei wird gerade benutzt");
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return QStringLiteral("Datei ist schon vorhanden");
    case ERROR_NOT_SAME_DEVICE:
        return QStringLiteral("Anderer Datenträger");
    case ERROR_NOT_READY:
        return QStringLiteral("Laufwerk nicht bereit");
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_SEM_TIMEOUT:
        return QStringLiteral("Netzlaufwerk nicht erreichbar");
    default:
        return QStringLiteral("Systemfehler Nr. %1").arg(fehlernummer);
    }
}

QString arbeitsspeicherFehlt()
{
    return dateiFehlerGrund(ERROR_NOT_ENOUGH_MEMORY);
}
