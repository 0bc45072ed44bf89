// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateifehler.h"

#include <cerrno>

QString dateiFehlerGrund(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Datenträger voll");
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert");
    case EISDIR:
        return QStringLiteral("Ist ein Ordner");
    case EROFS:
        return QStringLiteral("Schreibgeschützt");
    case ENAMETOOLONG:
        return QStringLiteral("Name zu lang");
    case EINVAL:
    case EILSEQ:
        return QStringLiteral("Name ungültig");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Ordner nicht gefunden");
    case ELOOP:
        return QStringLiteral("Zu viele Verknüpfungen");
    case EIO:
        return QStringLiteral("Lese- oder Schreibfehler des Datenträgers");
    case EFBIG:
        return QStringLiteral("Datei zu groß");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele offene Dateien");
    case ENOMEM:
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Datei wird gerade benutzt");
    case EEXIST:
        return QStringLiteral("Datei ist schon vorhanden");
    case EXDEV:
        return QStringLiteral("Anderer Datenträger");
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
        return QStringLiteral("Netzlaufwerk nicht erreichbar");
    default:
        return QStringLiteral("Systemfehler Nr. %1").arg(fehlernummer);
    }
}

QString arbeitsspeicherFehlt()
{
    return dateiFehlerGrund(ENOMEM);
}
