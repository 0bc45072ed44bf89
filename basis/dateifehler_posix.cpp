// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateifehler.h"

#include <cerrno>

std::optional<Fehlergrund> fehlergrundVon(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOSPC:
    case EDQUOT:
        return Fehlergrund::datentraegerVoll;
    case EACCES:
    case EPERM:
        return Fehlergrund::zugriffVerweigert;
    case EISDIR:
        return Fehlergrund::istEinOrdner;
    case EROFS:
        return Fehlergrund::schreibgeschuetzt;
    case ENAMETOOLONG:
        return Fehlergrund::nameZuLang;
    case EINVAL:
    case EILSEQ:
        return Fehlergrund::nameUngueltig;
    case ENOENT:
    case ENOTDIR:
        return Fehlergrund::ordnerNichtGefunden;
    case ELOOP:
        return Fehlergrund::zuVieleVerknuepfungen;
    case EIO:
        return Fehlergrund::datentraegerfehler;
    case EFBIG:
        return Fehlergrund::dateiZuGross;
    case EMFILE:
    case ENFILE:
        return Fehlergrund::zuVieleOffeneDateien;
    case ENOMEM:
        return Fehlergrund::zuWenigArbeitsspeicher;
    case EBUSY:
    case ETXTBSY:
        return Fehlergrund::inBenutzung;
    case EEXIST:
        return Fehlergrund::schonVorhanden;
    case EXDEV:
        return Fehlergrund::andererDatentraeger;
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
        return Fehlergrund::netzlaufwerkNichtErreichbar;
    default:
        return std::nullopt;
    }
}
